/*
 * Checks that rich text markup is split into runs of one style each and that text which is not a
 * valid tag stays visible as written. The first two tests call the parser directly with a base
 * style of white, size 20, neither bold nor italic; the last goes through a Text label.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RichText, TagsGiveRunsAndUnknownTagsStayAsWritten) {
    struct Row {
        const char* markup;
        const char* visible;
        size_t runs;
    };
    const Row rows[] = {
        {"plain", "plain", 1},
        {"<b>R$ 1.500,00</b> pago", "R$ 1.500,00 pago", 2},
        {"<color=#FF0000>erro</color> ok", "erro ok", 2},
        {"<size=150%>big</size>", "big", 1},
        {"a <unknown>b</unknown>", "a <unknown>b</unknown>", 1},
        {"5 < 6 and 7 > 2", "5 < 6 and 7 > 2", 1},
        {"<color=#zzzzzz>x</color>", "<color=#zzzzzz>x</color>", 1},
        {"unclosed <b", "unclosed <b", 1},
        {"<size=nan>x</size>", "<size=nan>x</size>", 1},
        {"<size=inf>x</size>", "<size=inf>x</size>", 1},
        {"<sprite=1e20>", "<sprite=1e20>", 1},
    };
    for (const Row& r : rows) {
        auto runs = richtext::parse(r.markup, Color::white(), 20, false, false);
        EXPECT_EQ(richtext::visibleText(runs), r.visible) << r.markup;
        EXPECT_EQ(runs.size(), r.runs) << r.markup;
    }
}

TEST(RichText, StylesOfEachRun) {
    // The runs are a, b, c and the sprite. The 50% of base size 20 gives 10, the same as the
    // absolute size before it, and the last hex pair, 80, is an alpha of 128 out of 255.
    auto runs = richtext::parse("<color=#00FF0080><b>a</b><i><size=10>b</size></i></color><size=50%>c</size><sprite=2>",
                                Color::white(), 20, false, false);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].color, Color(0, 1, 0, 128 / 255.0f));
    EXPECT_TRUE(runs[0].bold);
    EXPECT_TRUE(runs[1].italic);
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[1].size, 10);
    EXPECT_EQ(runs[2].size, 10);
    EXPECT_EQ(runs[2].color, Color::white());
    EXPECT_EQ(runs[3].sprite, 2);
}

TEST(RichText, OutsideTextCannotInjectMarkup) {
    // The closing noparse tag would end a plain noparse wrapper early and let the bold tag after
    // it act.
    const std::string hostile = "<color=red>Admin</color></noparse><b>x";
    Text label;
    label.setText("Chat: " + richtext::escape(hostile));
    EXPECT_EQ(label.visibleText(), "Chat: " + hostile);
    for (auto& run : label.runs()) {
        EXPECT_FALSE(run.bold);
        EXPECT_EQ(run.color, Color::white());
    }
    label.setPlainText("<b>peer</b>");
    EXPECT_EQ(label.visibleText(), "<b>peer</b>");
}
