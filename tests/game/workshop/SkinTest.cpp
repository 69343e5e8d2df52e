// Skins: the picture code typed or pasted on the panel, its download from the image host (a loopback server
// here), the truck's own download of its saved code, and the codes refused before any request.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/image/Texture.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/WebRequests.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/trucks/SelecaoCarro.h"
#include "game/workshop/SistemaSkin.h"
#include "tests/common/LoopbackServer.h"
#include "tests/game/workshop/PaintFixture.h"

using engine::Color;

namespace {

// Stored as SkinDomain: typed text that holds this host is taken for a pasted link. The requests
// themselves go to SkinBaseURL, which is the loopback server.
constexpr const char* kDomain = "skins.test";

// The width serves as a label: tests give their pictures different widths and read the texture's
// width to see which one arrived.
std::string png(int width, Color fill) { return engine::toText(*engine::Texture(width, 2, fill).encodeToPng()); }

// The paint world with a skin panel, a truck selection and a local image server added. The
// settings and the web request service are put in place before the skin component is created, so
// that it finds the test addresses and not a real host.
struct SkinWorld : paint_test::PaintWorld {
    testing_support::LoopbackServer server;
    game::SistemaSkin* skin = nullptr;
    game::SelecaoCarro* selecao = nullptr;
    engine::InputField* input = nullptr;
    engine::Text* status = nullptr;

    SkinWorld() {
        auto& settings = world.engine().setService<engine::SettingsStore>(
            std::make_unique<engine::SettingsStore>(engine::SettingsStore::fileIn(dir())));
        settings.setString("SkinBaseURL", server.url("/skins/"));
        settings.setString("SkinDomain", kDomain);
        world.engine().setService<engine::WebRequests>(std::make_unique<engine::WebRequests>(world.engine()));
        startWithPanels();
        engine::Scene& scene = world.scene();
        engine::GameObject* root = scene.createObject("Skins");
        skin = root->addComponent<game::SistemaSkin>();
        input = scene.createObject("Codigo", root)->addComponent<engine::InputField>();
        status = scene.createObject("Status", root)->addComponent<engine::Text>();
        selecao = scene.createObject("Selecao")->addComponent<game::SelecaoCarro>();
        skin->codigoInput = input;
        skin->statusText = status;
        skin->painelPintura = body.binding;
        skin->selecao = selecao;
        skin->btnAplicar = scene.createObject("Aplicar", root)->addComponent<engine::Button>();
        world.runFrames(1);
    }

    // Makes a truck the selected one and takes it past its load, so that the load cannot change
    // the skin code or the paint after a test has set them.
    trucks_test::Truck current(const std::string& name) {
        auto t = paintedTruck(name);
        selecao->vehiclePrefab = t.root;
        runPastLoad();
        world.runFrames(1);  // the panel follows the bound material
        return t;
    }
    // Goes the player's way, through the text field and the button. It returns while the download
    // is still running; callers step frames until it is done.
    void apply(const std::string& typed) {
        input->setText(typed);
        skin->btnAplicar->onClick.invoke();
    }
    // The server answers in real time, not game time, so frames are stepped against a 20 s clock.
    // The condition is tested first, so one that already holds costs no frame; false means the
    // time ran out.
    bool stepUntil(const std::function<bool()>& done) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            world.runFrames(1);
        }
        return true;
    }
    // Waits until no request is active, then runs two more frames for the results to be taken up.
    // The comma expression only serves to yield true after those frames.
    bool settle() {
        return stepUntil([&] { return world.engine().service<engine::WebRequests>()->active() == 0; }) &&
               (world.runFrames(2), true);
    }
};

}  // namespace

TEST(SistemaSkin, TypedTextBecomesTheRequestAndTheTrucksCode) {
    // The rows trace the clean-up. Blanks around the code go; a link is cut to its last part
    // without the extension, so /x/abc.jpg gives abc; a link ending in a slash gives an empty code
    // and still asks for /.png. Plain text keeps its own extension, so abc.png asks for
    // abc.png.png.
    struct Row {
        std::string typed, path, skinF;
    } rows[] = {
        {"  abc  ", "/skins/abc.png", "abc"},
        {std::string("https://") + kDomain + "/x/abc.jpg", "/skins/abc.png", "abc"},
        {std::string("https://") + kDomain + "/", "/skins/.png", ""},
        {"abc.png", "/skins/abc.png.png", "abc.png"},
    };
    for (const Row& row : rows) {
        // A new world per row, so the request counts and the truck's code start from nothing.
        SkinWorld w;
        w.server.route(row.path, 200, png(4, Color(0, 0, 1, 1)));
        auto t = w.current("Caminhao");
        w.apply(row.typed);
        ASSERT_TRUE(w.settle()) << row.typed;
        EXPECT_GE(w.server.requests(row.path), 1) << row.typed;
        EXPECT_EQ(w.status->text(), "Skin aplicada!") << row.typed;
        EXPECT_EQ(t.root->getComponent<game::TruckColor>()->skinF, row.skinF) << row.typed;
    }
}

TEST(SistemaSkin, EmptyAndUnsafeCodesMakeNoRequest) {
    // Blank input gets a prompt of its own. The other rows are refused with the same text as a
    // failed download, so only the request count tells that nothing was sent.
    struct Row {
        std::string typed, shown;
    } rows[] = {
        {"", "Digite o código da imagem!"},
        {"   ", "Digite o código da imagem!"},
        {"../x", "Erro ao baixar imagem!"},
        {"a?b", "Erro ao baixar imagem!"},
        {std::string("https://") + kDomain + "/abc.png?size=2", "Erro ao baixar imagem!"},
        {std::string(65, 'a'), "Erro ao baixar imagem!"},
    };
    SkinWorld w;
    auto t = w.current("Caminhao");
    for (const Row& row : rows) {
        w.apply(row.typed);
        w.runFrames(2);
        EXPECT_EQ(w.status->text(), row.shown) << row.typed;
    }
    EXPECT_EQ(w.world.engine().service<engine::WebRequests>()->active(), 0u);
    EXPECT_EQ(t.root->getComponent<game::TruckColor>()->skinF, "");
}

TEST(SistemaSkin, ASuccessPaintsThePanelThenTheTruckDownloadsItAgain) {
    SkinWorld w;
    w.server.route("/skins/azul.png", 200, png(6, Color(0, 0, 1, 1)));
    auto t = w.current("Caminhao");
    w.apply("azul");
    // Set by the click itself, before any frame has run.
    EXPECT_EQ(w.status->text(), "Baixando imagem...");
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.status->text(), "Skin aplicada!");
    auto chassis = paint_test::PaintWorld::chassisOf(t);
    ASSERT_TRUE(chassis->mainTexture);
    EXPECT_EQ(chassis->mainTexture->width(), 6);
    // The panel downloads the picture first; its success gives the code to the truck, which then
    // fetches the picture for itself.
    EXPECT_EQ(w.server.requests("/skins/azul.png"), 2) << "the panel's and the truck's own";
    EXPECT_TRUE(w.world.log().contains("Skin aplicada com sucesso!"));

    // Saved, and every new copy of the truck downloads it again: the colour first, the picture when it comes.
    t.data->Save();
    w.world.scene().destroy(t.root);
    w.runFrames(1);
    // Holding the answer keeps the download open, so the state between the load and the picture
    // can be seen: the code is back, the texture not yet there.
    w.server.hold("/skins/azul.png");
    auto again = w.paintedTruck("Caminhao", Color(0.3f, 0.3f, 0.3f, 1));
    w.runPastLoad();
    auto againChassis = paint_test::PaintWorld::chassisOf(again);
    EXPECT_FALSE(againChassis->mainTexture);
    EXPECT_EQ(again.root->getComponent<game::TruckColor>()->skinF, "azul");
    w.server.release("/skins/azul.png");
    ASSERT_TRUE(w.settle());
    ASSERT_TRUE(againChassis->mainTexture);
    EXPECT_EQ(againChassis->mainTexture->width(), 6);
}

TEST(SistemaSkin, FailuresLeaveTheTextureAndTheCode) {
    SkinWorld w;
    // Three different failures: a picture the server does not have, an answer that is not a PNG,
    // and a redirect to a plain http address, which is not followed. The log lines at the end tell
    // them apart; the player sees one text for all.
    w.server.route("/skins/bad.png", 200, "not a picture");
    w.server.route("/skins/away.png", 302, "", "Location: http://example.org/a.png\r\n");
    auto t = w.current("Caminhao");
    auto* paint = t.root->getComponent<game::TruckColor>();
    // An earlier code on the truck. A new one takes its place only after a successful download, so
    // this one must outlast all three failures.
    paint->skinF = "antigo";
    for (const char* code : {"missing", "bad", "away"}) {
        w.apply(code);
        ASSERT_TRUE(w.settle()) << code;
        EXPECT_EQ(w.status->text(), "Erro ao baixar imagem!") << code;
        EXPECT_EQ(paint->skinF, "antigo") << code;
        EXPECT_FALSE(paint_test::PaintWorld::chassisOf(t)->mainTexture) << code;
    }
    EXPECT_GE(w.world.log().count("HTTP/1.1 404"), 1);
    EXPECT_GE(w.world.log().count("not a PNG"), 1);
    EXPECT_GE(w.world.log().count("non-secure"), 1);
}

TEST(SistemaSkin, OfTwoAppliesInFlightTheLastToFinishWins) {
    SkinWorld w;
    w.server.route("/skins/a.png", 200, png(3, Color(1, 0, 0, 1)));
    w.server.route("/skins/b.png", 200, png(5, Color(0, 1, 0, 1)));
    w.server.hold("/skins/a.png");
    w.server.hold("/skins/b.png");
    auto t = w.current("Caminhao");
    w.apply("a");
    w.apply("b");
    // Both requests must have reached the server before either is answered. Their order of arrival
    // is not fixed, so the test waits for the sum.
    ASSERT_TRUE(w.stepUntil([&] { return w.server.requests("/skins/a.png") + w.server.requests("/skins/b.png") == 2; }));
    w.server.release("/skins/b.png");
    // The second request for b shows that the panel's download of b is finished and the truck has
    // started its own.
    ASSERT_TRUE(w.stepUntil([&] { return w.server.requests("/skins/b.png") == 2; })) << "the truck's own request";
    // Only the held request for a is left, so the truck's own picture of b is done before a is let
    // go; otherwise the order of finishing would be open.
    ASSERT_TRUE(w.stepUntil([&] { return w.world.engine().service<engine::WebRequests>()->active() == 1; }));
    w.server.release("/skins/a.png");
    ASSERT_TRUE(w.settle());
    auto chassis = paint_test::PaintWorld::chassisOf(t);
    ASSERT_TRUE(chassis->mainTexture);
    // Width 3 is a's picture and 5 would be b's. The later click does not win, the later finish
    // does.
    EXPECT_EQ(chassis->mainTexture->width(), 3) << "a finished last";
    EXPECT_EQ(t.root->getComponent<game::TruckColor>()->skinF, "a");
}

TEST(SistemaSkin, WithoutAPaintableTruckOnlyThePanelsMaterialIsPainted) {
    SkinWorld w;
    w.server.route("/skins/c.png", 200, png(2, Color(1, 1, 1, 1)));
    // The binding keeps only a weak reference, so this local pointer is what keeps the material
    // alive until the picture arrives.
    auto panelMaterial = std::make_shared<engine::Material>();
    w.body.binding->material = panelMaterial;
    w.runFrames(1);
    w.apply("c");
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.status->text(), "Skin aplicada!");
    EXPECT_TRUE(panelMaterial->mainTexture);
    EXPECT_EQ(w.server.requests("/skins/c.png"), 1) << "no truck, no second download";
}

TEST(TruckColor, AStoredCodeThatFailsTheCheckMakesNoRequestAndStays) {
    SkinWorld w;
    auto t = w.current("Caminhao");
    auto* paint = t.root->getComponent<game::TruckColor>();
    paint->skinF = "../../segredo";
    // Called directly with the code already in the field, as a load would leave it. The check
    // therefore runs on the truck's side too, not just on typed text.
    paint->ActiveColor();
    w.runFrames(2);
    EXPECT_EQ(w.world.engine().service<engine::WebRequests>()->active(), 0u);
    // The refused code is kept as it was and not blanked.
    EXPECT_EQ(paint->skinF, "../../segredo");
    EXPECT_GE(w.world.log().count("Erro ao baixar imagem: "), 1);
}

TEST(TruckColor, ACopyDestroyedWhileItsSkinDownloadsReleasesTheRequest) {
    SkinWorld w;
    w.server.route("/skins/d.png", 200, png(2, Color(1, 1, 1, 1)));
    w.server.hold("/skins/d.png");
    auto t = w.current("Caminhao");
    auto* paint = t.root->getComponent<game::TruckColor>();
    paint->skinF = "d";
    paint->ActiveColor();
    // Makes sure the request is really on its way before the truck is destroyed.
    ASSERT_TRUE(w.stepUntil([&] { return w.server.requests("/skins/d.png") == 1; }));
    w.world.scene().destroy(t.root);
    w.runFrames(2);
    // The answer is still held here, so a count of zero can only come from the truck giving up its
    // request, not from the download ending.
    EXPECT_EQ(w.world.engine().service<engine::WebRequests>()->active(), 0u);
    w.server.release("/skins/d.png");
}
