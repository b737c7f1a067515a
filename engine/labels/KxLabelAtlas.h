// KxLabelAtlas: a text label drawn from a character-map image: a grid of equal tiles
// numbered row by row from the image's top left, tile k showing the character whose code is
// the start character plus k (codes below the start character wrap round modulo 256). Meant
// for single-byte text: quad i shows byte i. The label's size is one tile high and as many
// tiles wide as the text has bytes. The director's frame-rate display is one.
#pragma once

#include <string>

#include "engine/graphics/KxAtlasNode.h"
#include "engine/labels/KxLabelProtocol.h"

class KxLabelAtlas : public KxAtlasNode, public KxLabelProtocol {
public:
    KxLabelAtlas() = default;

    // Tile sizes in points. Null (logged) when the image cannot be used (see KxAtlasNode).
    static KxRef<KxLabelAtlas> labelWithString(const std::string& string, const std::string& charMapFile,
                                               int itemWidth, int itemHeight, char startCharMap);
    static KxRef<KxLabelAtlas> labelAtlasWithString(const std::string& string, const std::string& charMapFile,
                                                    int itemWidth, int itemHeight, char startCharMap)
    {
        return labelWithString(string, charMapFile, itemWidth, itemHeight, startCharMap);
    }
    bool initWithString(const std::string& string, const std::string& charMapFile, int itemWidth, int itemHeight,
                        char startCharMap);

    // Grows the atlas when the text is longer than the quads in use; a shorter text keeps
    // them and draws only its own.
    void setString(const std::string& string) override;
    const std::string& string() const override { return string_; }

    void updateAtlasValues() override;
    void draw() override;

private:
    // The quads the text needs (at most what an atlas can hold).
    uint32_t quadCount() const;

    std::string string_;
    char mapStartChar_ = 0;
};
