#pragma once
// A label: UTF-8 text in a colour and size (canvas units), rich text by default. Text from outside (peers,
// mods, player names) goes in with setPlainText, or through richtext::escape inside a rich label, so it can
// never inject markup.
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    float fontSize = 14;
    bool bold = false;
    bool italic = false;
    bool richText = true;
    bool wrap = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Pictures the <sprite=N> tag shows.
    std::vector<std::shared_ptr<Sprite>> sprites;

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    // Shows `t` exactly as written: the label stops reading markup.
    void setPlainText(std::string t) {
        text_ = std::move(t);
        richText = false;
    }

    std::vector<TextRun> runs() const;
    // What the player reads: the text without its tags.
    std::string visibleText() const { return richtext::visibleText(runs()); }

private:
    std::string text_;
};

}  // namespace engine
