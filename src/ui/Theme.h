#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// A look of the interface: for every picture that text is drawn on, the colour under the text and
// the ink to write on it. Pictures are named by their art ("art/panel.png" is "panel"); a theme
// with an art suffix draws "art/panel_hc.png" wherever the authored scene put "art/panel.png".
// A picture with differently coloured bands (a dialog's title band) lists one entry per band, by
// the share of its height from the top that the band covers.
class Theme {
public:
    struct Surface {
        std::string art;
        engine::Color ground;  // the colour behind the text, at its least favourable
        engine::Color ink;     // what text on it is written in (the authored look keeps its own inks)
        float fromTop = 0;
        float toTop = 1;
    };

    std::string name;
    std::string artSuffix;  // "" for the authored look
    bool authoredInks = true;  // false: every text takes its surface's ink
    bool hideShadows = false;  // drop shadows are drawn clear
    engine::Color tileInk;          // board letters on a tile, and on a selected one
    engine::Color tileSelectedInk;
    std::vector<Surface> surfaces;  // "background" is the screen itself
    std::vector<std::string> pictures;  // art with a form of this theme's own that no text is drawn on

    static const Theme& Authored();
    static const Theme& HighContrast();

    // The entry for a picture, at a height inside it (0 top, 1 bottom); null when the art is not one.
    const Surface* SurfaceOf(std::string_view art, float fromTop = 0.5f) const;
    // Whether the art has a form of this theme's own (a surface or a picture).
    bool HasFlatArt(std::string_view art) const;
    // What a text is drawn on: the nearest picture under it among its ancestors (a plain clear
    // rectangle is no picture), else the screen's background. `art` gets the picture's name.
    const Surface* SurfaceUnder(const engine::Text& text, std::string* art = nullptr) const;

    // "art/panel_hc.png" -> "panel"; "" for a sprite that is no art.
    static std::string BaseArtName(std::string_view spritePath);
    // The WCAG 2 formulas: relative luminance of an sRGB colour, and the ratio of two, 1 to 21.
    static double RelativeLuminance(engine::Color c);
    static double ContrastRatio(engine::Color a, engine::Color b);
};
