// The faces of a build without SDL_ttf: drawn from the glyph atlas compiled into it.
#include <set>
#include <string>

#include "file.h"
#include "text_face_atlas.h"

std::unique_ptr<TextFace> OpenTextFace(const FaceRequest& request) {
    std::unique_ptr<TextFace> face = OpenAtlasFace(request, kGlyphAtlas, kGlyphAtlasSize);
    static std::set<std::string> told;
    const std::string name = request.file + " " + std::to_string(request.height) + "x" + std::to_string(request.width);
    if (!face && told.insert(name).second)
        ReportProblem(("no glyphs for the face " + name + "; its text is not drawn").c_str());
    return face;
}
