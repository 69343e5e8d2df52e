#pragma once
// Draws the interface's draw list with Dear ImGui's draw lists (private to engine/window; the ImGui context,
// fonts and GL textures live here).
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/image/Texture.h"
#include "engine/ui/UiDrawList.h"

struct ImFont;
struct ImDrawList;

namespace engine {

struct TextRun;

class UiPainter {
public:
    UiPainter() = default;
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Loads the fonts into ImGui's atlas; call once after ImGui's context exists.
    void loadFonts();
    // Draws onto ImGui's background list; `screenHeight` in pixels turns our bottom-up y into ImGui's top-down.
    void paint(const std::vector<UiDrawItem>& items, float screenHeight);
    // Frees GL textures of pictures that no longer exist.
    void collectTextures();

private:
    struct Piece {
        const char* begin;
        const char* end;
        const TextRun* run;
        ImFont* font;
        float size;
        float width;
        float x = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
        float height = 0;
    };
    struct GpuTexture {
        std::weak_ptr<Texture> texture;
        unsigned handle = 0;
        uint64_t version = 0;
    };
    void* textureFor(const std::shared_ptr<Texture>& t);
    ImFont* font(bool bold, bool italic) const;
    void paintImage(ImDrawList& dl, const UiDrawItem& item);
    // Lines of the runs in the item's width, font sizes times `fit`.
    std::vector<Line> layoutText(const UiDrawItem& item, const std::vector<TextRun>& runs, float fit) const;
    // The factor that fits the runs in the item's rectangle (see ui::fitTextScale).
    float fittedScale(const UiDrawItem& item, const std::vector<TextRun>& runs) const;
    float trailingBlanks(const Line& line) const;
    void paintText(ImDrawList& dl, const UiDrawItem& item, const std::vector<TextRun>& runs, float fit);
    void paintPicker(ImDrawList& dl, const UiDrawItem& item);
    void paintDropdown(ImDrawList& dl, const UiDrawItem& item);

    float screenHeight_ = 0;
    ImFont* fonts_[4] = {};  // regular, bold, italic, bold italic
    float atlasSize_ = 32;
    std::unordered_map<const Texture*, GpuTexture> textures_;
};

}  // namespace engine
