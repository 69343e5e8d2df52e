/*
 * Turns marked-up text into a list of runs, each with one style, and offers the plain and escaping
 * counterparts. parse() scans for tags and hands each to Parser::apply, which changes the current
 * style or adds a picture; the text between goes to Parser::append, which stamps it with that
 * style. A tag that is not understood stays in the text as written. Each kind of style has its own
 * state, so closing tags need not mirror the order of the opening ones.
 */
#include "engine/ui/RichText.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace engine::richtext {
namespace {

constexpr std::string_view kNoParseOpen = "<noparse>";
constexpr std::string_view kNoParseClose = "</noparse>";

// Names match exactly, in lower case. Here green is the half-bright shade and lime the full one.
std::optional<Color> namedColor(std::string_view n) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named names[] = {
        {"white", Color::white()}, {"black", Color::black()},          {"red", Color::red()},
        {"green", {0, 0.5f, 0}},   {"lime", Color::green()},           {"blue", Color::blue()},
        {"yellow", {1, 1, 0}},     {"orange", {1, 0.65f, 0}},          {"grey", Color::grey()},
        {"gray", Color::grey()},   {"cyan", {0, 1, 1}},                {"magenta", {1, 0, 1}},
    };
    for (auto& e : names)
        if (e.name == n) return e.color;
    return std::nullopt;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes a name or # with 6 or 8 hex digits, optionally in double quotes. For example #ff8000 gives
// red 1, green 128/255 and blue 0, with alpha staying 1 because only an eighth digit pair sets it.
std::optional<Color> parseColor(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.empty() || v[0] != '#') return namedColor(v);
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size(); i += 2) {
        int hi = hexDigit(v[i]), lo = hexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    return Color(c[0], c[1], c[2], c[3]);
}

// The whole text must be a number, so 12px is refused. It is copied because strtof needs a
// terminated string.
std::optional<float> parseNumber(std::string_view v) {
    std::string s(v);
    char* end = nullptr;
    float f = std::strtof(s.c_str(), &end);
    // "nan" and "inf" parse as numbers but are no size or picture index.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(f)) return std::nullopt;
    return f;
}

// Style state while scanning. Both lists must hold the base value before any text is added, since
// style() reads their last entry; the closing tags never remove that base.
struct Parser {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    std::vector<float> sizes;
    // Open levels rather than flags, so closing an inner bold leaves the outer one in force.
    int bold = 0, italic = 0;
    float baseSize;

    TextRun style() const {
        TextRun r;
        r.color = colors.back();
        r.size = sizes.back();
        r.bold = bold > 0;
        r.italic = italic > 0;
        return r;
    }
    void append(std::string_view s) {
        if (s.empty()) return;
        TextRun st = style();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // Equal neighbours merge, so a literal bracket does not split a run. A run with a
            // picture index of 0 or more never takes text.
            if (last.sprite < 0 && last.color == st.color && last.size == st.size && last.bold == st.bold &&
                last.italic == st.italic) {
                last.text += s;
                return;
            }
        }
        st.text = std::string(s);
        runs.push_back(std::move(st));
    }
    // True when the tag was understood (and applied).
    bool apply(std::string_view tag) {
        // Gives what follows the equals sign when the tag has this name; an empty value does not
        // match, so such a tag is shown as text.
        auto value = [&](std::string_view name) -> std::optional<std::string_view> {
            if (tag.size() > name.size() + 1 && tag.substr(0, name.size()) == name && tag[name.size()] == '=')
                return tag.substr(name.size() + 1);
            return std::nullopt;
        };
        if (tag == "b") return ++bold, true;
        // A closing tag with nothing open is refused and so appears as text. Bold passed to
        // parse() counts as one open level, so this tag can end it too.
        if (tag == "/b") return bold > 0 ? (--bold, true) : false;
        if (tag == "i") return ++italic, true;
        if (tag == "/i") return italic > 0 ? (--italic, true) : false;
        if (tag == "/color") return colors.size() > 1 ? (colors.pop_back(), true) : false;
        if (tag == "/size") return sizes.size() > 1 ? (sizes.pop_back(), true) : false;
        if (auto v = value("color")) {
            auto c = parseColor(*v);
            return c ? (colors.push_back(*c), true) : false;
        }
        if (auto v = value("size")) {
            bool percent = !v->empty() && v->back() == '%';
            auto n = parseNumber(percent ? v->substr(0, v->size() - 1) : *v);
            if (!n || *n < 0) return false;
            // Percentages refer to the base size, not the enclosing one: with base 20, 150% gives
            // 30 even inside another size tag.
            sizes.push_back(percent ? baseSize * *n / 100.0f : *n);
            return true;
        }
        if (auto v = value("sprite")) {
            auto n = parseNumber(*v);
            // The upper bound keeps the conversion to int in range; a fraction is cut off, so 2.7
            // picks 2.
            if (!n || *n < 0 || *n >= float(std::numeric_limits<int>::max())) return false;
            TextRun r = style();
            r.sprite = int(*n);
            runs.push_back(std::move(r));
            return true;
        }
        return false;
    }
};

}  // namespace

// Tags left open simply last to the end of the text.
std::vector<TextRun> parse(std::string_view text, Color color, float size, bool bold, bool italic) {
    Parser p;
    p.colors = {color};
    p.sizes = {size};
    p.bold = bold ? 1 : 0;
    p.italic = italic ? 1 : 0;
    p.baseSize = size;
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            p.append(text.substr(i));
            break;
        }
        p.append(text.substr(i, open - i));
        // Checked before ordinary tags, as everything up to the closing mark is copied unread.
        // Without a closing mark the rest of the text is literal.
        if (text.substr(open, kNoParseOpen.size()) == kNoParseOpen) {
            size_t start = open + kNoParseOpen.size();
            size_t close = text.find(kNoParseClose, start);
            p.append(text.substr(start, close == std::string_view::npos ? std::string_view::npos : close - start));
            i = close == std::string_view::npos ? text.size() : close + kNoParseClose.size();
            continue;
        }
        size_t end = text.find('>', open + 1);
        // Another opening bracket before the closing one means this one is ordinary text, as in a
        // comparison followed by a real tag.
        size_t nextOpen = text.find('<', open + 1);
        if (end == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < end) ||
            !p.apply(text.substr(open + 1, end - open - 1))) {
            p.append(text.substr(open, 1));
            // Only the bracket is consumed, so a valid tag right behind it is still recognised.
            i = open + 1;
            continue;
        }
        i = end + 1;
    }
    return p.runs;
}

// Gives one run with the markup left as ordinary characters, or no run at all for empty text.
std::vector<TextRun> plain(std::string_view text, Color color, float size, bool bold, bool italic) {
    if (text.empty()) return {};
    TextRun r;
    r.text = std::string(text);
    r.color = color;
    r.size = size;
    r.bold = bold;
    r.italic = italic;
    return {r};
}

// Makes text safe to embed in markup: parse() gives back the same characters.
std::string escape(std::string_view text) {
    // Each '<' becomes a block of its own that the parser takes literally, so no text can close it early.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "<noparse><</noparse>";
        else
            out += c;
    }
    return out;
}

// Joins the text of the runs; pictures add nothing, as parse() gives their runs no text.
std::string visibleText(const std::vector<TextRun>& runs) {
    std::string s;
    for (auto& r : runs) s += r.text;
    return s;
}

}  // namespace engine::richtext
