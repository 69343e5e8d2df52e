#pragma once
// Markup of interface labels: <color=#RRGGBB[AA]> or <color=name>, <size=N> or <size=N%>, <b>, <i>,
// <sprite=N> and <noparse>...</noparse>. A tag that is not understood stays in the text as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;  // UTF-8, may hold '\n'
    Color color;
    float size = 14;
    bool bold = false;
    bool italic = false;
    int sprite = -1;  // >= 0: this run is one inline picture of the label's sprite list, `text` is empty
};

namespace richtext {
// Splits `text` into runs, starting from the label's own colour, size and style.
std::vector<TextRun> parse(std::string_view text, Color color, float size, bool bold, bool italic);
// One run of the text as it stands, tags and all.
std::vector<TextRun> plain(std::string_view text, Color color, float size, bool bold, bool italic);
// Makes outside text (player names, mod texts, chat) show as written inside a rich label.
std::string escape(std::string_view text);
// The text a reader sees, without the tags.
std::string visibleText(const std::vector<TextRun>& runs);
}  // namespace richtext

}  // namespace engine
