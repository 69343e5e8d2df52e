/*
 * Checks the arithmetic that turns anchors, pivots, scales and layout groups into screen
 * rectangles, and that drawing and hit testing agree with the result. Tests set the fields of a
 * rectangle and read screenRect back, mostly without running a frame, so it has to follow the
 * present fields. The screen is 1280 by 720 unless a test resizes it, with y growing upwards,
 * which is why lists fill from high y to low.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

TEST_F(UiFixture, AnchorsPivotAndScaleGiveTheScreenRectangle) {
    struct Row {
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // Anchors pick a box on the 1280 by 720 canvas, the size is added to that box, and the pivot
    // is the point of the result placed at the position. Third row: a top right corner at (1270,
    // 710) gives x = 1270 - 100 = 1170 and y = 710 - 50 = 660. Fourth row: anchors spanning the
    // canvas with size -20 give 1260 by 700.
    const Row rows[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 620, 1280, 100}},
    };
    for (const Row& r : rows) {
        GameObject* g = panel("P", {0, 0}, {0, 0});
        auto* rt = g->getComponent<RectTransform>();
        rt->anchorMin = r.anchorMin;
        rt->anchorMax = r.anchorMax;
        rt->pivot = r.pivot;
        rt->anchoredPosition = r.position;
        rt->sizeDelta = r.size;
        EXPECT_EQ(rt->screenRect(), r.expected) << r.expected.x << "," << r.expected.y;
    }
}

TEST_F(UiFixture, CanvasScalesFromItsReferenceResolution) {
    canvas->referenceResolution = {1920, 1080};
    events().setScreenSize({960, 540});
    EXPECT_FLOAT_EQ(canvas->scaleFactor({960, 540}), 0.5f);
    GameObject* g = panel("P", {200, 100}, {400, 200});
    // The factor halves position and size alike: centre 480, less half of the scaled width 200,
    // plus the offset 200 * 0.5 = 100.
    EXPECT_EQ(g->getComponent<RectTransform>()->screenRect(), Rect(480 - 100 + 100, 270 - 50 + 50, 200, 100));
    // Resizing keeps the layout: the same panel at twice the size.
    events().setScreenSize({1920, 1080});
    EXPECT_EQ(g->getComponent<RectTransform>()->screenRect(), Rect(960 - 200 + 200, 540 - 100 + 100, 400, 200));
}

TEST_F(UiFixture, LocalPointsAndContainsWithHalfOpenEdges) {
    GameObject* g = panel("Touch", {0, 0}, {100, 100});  // screen 590..690 by 310..410
    auto* rt = g->getComponent<RectTransform>();
    Vec2 local;
    ASSERT_TRUE(rt->screenPointToLocalPoint({600, 330}, local));
    EXPECT_EQ(local, Vec2(-40, -30));
    EXPECT_EQ(rt->rect(), Rect(-50, -50, 100, 100));
    struct Row {
        Vec2 point;
        bool inside;
    };
    // Left and lower edges belong to the panel, right and upper ones do not, so a point on the
    // border between two touching panels lies in just one of them.
    const Row rows[] = {{{590, 310}, true}, {{689.9f, 409.9f}, true}, {{690, 350}, false},
                        {{600, 410}, false}, {{589.9f, 350}, false}};
    for (const Row& r : rows) EXPECT_EQ(rt->containsScreenPoint(r.point), r.inside) << r.point.x << "," << r.point.y;

    // A local scale shrinks the panel about its pivot, and its children with it.
    rt->setLocalScale({0.5f, 0.5f, 1});
    GameObject* child = panel("Child", {25, 0}, {50, 50}, g);
    // Half of 100 about the pivot at 640 spans 615 to 665. The child's offset of 25 and size of 50
    // are halved too, to 12.5 and 25.
    EXPECT_EQ(rt->screenRect(), Rect(615, 335, 50, 50));
    EXPECT_EQ(child->getComponent<RectTransform>()->screenRect(), Rect(640 + 12.5f - 12.5f, 360 - 12.5f, 25, 25));
}

TEST_F(UiFixture, ImageFillRotationAndNativeSize) {
    auto* image = panel("Bar", {0, 0}, {10, 10})->getComponent<Image>();
    image->setFillAmount(1.7f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->setFillAmount(-0.2f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    image->setRotation(-90);
    EXPECT_NEAR(image->rotation(), 270, 1e-3);
    image->setRotation(725);
    EXPECT_NEAR(image->rotation(), 5, 1e-3);

    image->setSprite(Sprite::create(std::make_shared<Texture>(64, 32)));
    image->setNativeSize();
    EXPECT_EQ(image->rectTransform()->screenRect().size(), Vec2(64, 32));
    image->clearSprite();
    EXPECT_EQ(image->sprite(), nullptr);
}

TEST_F(UiFixture, ListLaysOutItsChildrenAndScrollsToTheEnd) {
    GameObject* view = panel("View", {0, 0}, {200, 250});
    auto* scroll = view->addComponent<ScrollRect>();
    GameObject* content = scene().createObject("Content", view);
    auto* crt = content->addComponent<RectTransform>();
    // Hung from the view's top edge with the pivot at its top left, so the content grows downwards
    // when the layout sets its height; its width comes from the anchors.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0, 1};
    crt->sizeDelta = {0, 0};
    auto* layout = content->addComponent<LayoutGroup>();
    layout->spacing = 10;
    scroll->content = crt;
    std::vector<GameObject*> cards;
    for (int i = 0; i < 5; ++i) cards.push_back(panel("Card" + std::to_string(i), {0, 0}, {200, 100}, content));
    cards[3]->setActive(false);  // hidden cards take no place
    world.runFrames(1);

    // View spans y 235..485 on screen; cards go down from its top, 110 apart.
    EXPECT_EQ(cards[0]->getComponent<RectTransform>()->screenRect(), Rect(540, 385, 200, 100));
    EXPECT_EQ(cards[1]->getComponent<RectTransform>()->screenRect(), Rect(540, 275, 200, 100));
    EXPECT_EQ(cards[2]->getComponent<RectTransform>()->screenRect(), Rect(540, 165, 200, 100));
    // Card 3 leaves no gap. This card and part of card 2, which spans 165 to 265, lie below the
    // view's lower edge at 235: they keep their rectangles there but cannot be hit.
    EXPECT_EQ(cards[4]->getComponent<RectTransform>()->screenRect(), Rect(540, 55, 200, 100));
    EXPECT_EQ(crt->rect().height, 4 * 100 + 3 * 10);

    // Outside the viewport a card is not hit.
    EXPECT_EQ(events().raycast({640, 200}), nullptr);
    // Content 430 high in a view of 250 can move 180 units, so the last card rises from 55 to 235,
    // the view's lower edge. The normalised position is 1 at the top and 0 at the end.
    scroll->scrollToEnd();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_EQ(cards[4]->getComponent<RectTransform>()->screenRect().y, 235);
    EXPECT_EQ(events().raycast({640, 240}), cards[4]);

    // A drag up and past the end stops at the end; a drag down returns to the top.
    events().drag({640, 300}, {640, 600});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    events().drag({640, 300}, {640, 0});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // The wheel over a card scrolls the list the card lies in: 90 of the 180 units it can move.
    events().scroll({640, 400}, 90);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
}

TEST_F(UiFixture, GridFillsRowsByColumnCount) {
    GameObject* grid = panel("Grid", {0, 0}, {300, 0});
    auto* layout = grid->addComponent<LayoutGroup>();
    layout->axis = LayoutGroup::Axis::Grid;
    layout->cellSize = {100, 50};
    layout->columns = 3;
    for (int i = 0; i < 4; ++i) panel("C" + std::to_string(i), {0, 0}, {1, 1}, grid);
    layout->layout();
    // Four cells in three columns make two rows of 50. The fourth cell wraps to the left of the
    // second row, and the cell size replaces the panels' own 1 by 1.
    EXPECT_EQ(grid->getComponent<RectTransform>()->rect().height, 100);
    Rect g = grid->getComponent<RectTransform>()->screenRect();
    EXPECT_EQ(grid->child(2)->getComponent<RectTransform>()->screenRect(), Rect(g.x + 200, g.yMax() - 50, 100, 50));
    EXPECT_EQ(grid->child(3)->getComponent<RectTransform>()->screenRect(), Rect(g.x, g.yMax() - 100, 100, 50));
}

TEST_F(UiFixture, DrawListFollowsSortOrderAndSkipsHiddenWidgets) {
    GameObject* top = makeCanvas("Top", 5);
    GameObject* front = panel("Front", {0, 0}, {10, 10}, top);
    GameObject* back = panel("Back", {0, 0}, {10, 10});
    GameObject* hidden = panel("Hidden", {0, 0}, {10, 10});
    hidden->setActive(false);
    GameObject* off = makeCanvas("Off", 9);
    panel("OnDisabledCanvas", {0, 0}, {10, 10}, off);
    off->getComponent<Canvas>()->setEnabled(false);

    std::vector<std::string> order;
    for (auto& item : buildUiDrawList(scene())) order.push_back(item.image->gameObject().name());
    // Sort order decides, not the order of making: Front was made first but is drawn last, on top.
    // Hits come the other way round, topmost first.
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "Front"}));
    EXPECT_EQ(events().raycast({640, 360}), front);
    EXPECT_EQ(events().raycastAll({640, 360}), (std::vector<GameObject*>{front, back}));
}
