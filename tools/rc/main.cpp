// brackle-rc RCFILE OUTPUT.cpp
// Turns the resource script into a C++ source holding the pictures, sounds, icon, dialog
// templates and menus, so the program carries its resources inside itself. The script may
// #include headers of #define lines (relative to the script) and use their names wherever
// it takes a number.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../platform/resource_data.h"

namespace fs = std::filesystem;

namespace {

// Thrown for an error in the script or in what it names, and printed by main as file, line and
// text. The line counts within the file named here.
struct Failure : std::runtime_error {
    int line;
    std::string file;  // empty: the script itself
    Failure(int l, const std::string& what, std::string f = "")
        : std::runtime_error(what), line(l), file(std::move(f)) {}
};

// ---------------------------------------------------------------------------------
// Tokens

enum class Tok { Name, Number, String, Punct, End };

// For a number, text keeps the spelling from the source, which Describe shows in messages while
// the parser uses value.
struct Token {
    Tok kind = Tok::End;
    std::string text;  // the name, the string's contents or the punctuation
    long value = 0;    // numbers
    int line = 0;
};

// Words a token for the "found ..." part of a parser message.
std::string Describe(const Token& t) {
    switch (t.kind) {
        case Tok::Name: return "'" + t.text + "'";
        case Tok::Number: return "the number " + t.text;
        case Tok::String: return "the string \"" + t.text + "\"";
        case Tok::Punct: return "'" + t.text + "'";
        case Tok::End: return "the end of the file";
    }
    return "?";
}

// The names the included headers #define, and the headers already read.
struct Defines {
    fs::path folder;  // where the script lies: #include names are relative to it
    std::map<std::string, long> values;
    std::set<fs::path> read;
};

std::vector<Token> Tokenize(const std::string& src, Defines& defs);

// Blanks may stand before the position, so an indented directive counts. A '#' after other text
// does not, and Tokenize then refuses it as an unexpected character.
bool AtLineStart(const std::string& src, size_t i) {
    while (i > 0 && (src[i - 1] == ' ' || src[i - 1] == '\t')) --i;
    return i == 0 || src[i - 1] == '\n';
}

// One preprocessor line, from the '#' to the end of the line: #include "file", #define NAME
// NUMBER or #pragma once, each followed at most by a // comment.
void Directive(const std::string& text, int line, Defines& defs) {
    // Starts at 1 to pass over the '#' that Tokenize found.
    size_t i = 1, n = text.size();
    auto space = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    };
    // Gives an empty string when no name character follows, which the branches below turn into
    // their own errors.
    auto word = [&] {
        space();
        size_t start = i;
        while (i < n && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
        return text.substr(start, i - start);
    };
    auto end = [&] {
        space();
        if (i < n && !(text[i] == '/' && i + 1 < n && text[i + 1] == '/'))
            throw Failure(line, "unexpected '" + text.substr(i) + "' after the directive");
    };
    std::string what = word();
    if (what == "pragma") {
        if (word() != "once") throw Failure(line, "only #pragma once is understood");
        end();
    } else if (what == "define") {
        std::string name = word();
        if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
            throw Failure(line, "expected a name after #define");
        space();
        size_t start = i;
        // The sign is taken by itself, then letters and digits together, so that 0x10 is gathered
        // whole and 12ab is refused below instead of being cut to 12.
        if (i < n && text[i] == '-') ++i;
        while (i < n && std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
        std::string number = text.substr(start, i - start);
        char* stop = nullptr;
        // Base 0 reads the prefix: 0x10 is 16, 010 is 8 and 10 is 10.
        long v = std::strtol(number.c_str(), &stop, 0);
        if (number.empty() || *stop != 0) throw Failure(line, "#define " + name + " is not a number");
        end();
        // emplace keeps the first value. Repeating a name with the same value passes, so two
        // headers may share a definition, while a different value is an error.
        auto [at, fresh] = defs.values.emplace(name, v);
        if (!fresh && at->second != v) throw Failure(line, name + " is defined twice with different values");
    } else if (what == "include") {
        space();
        // A missing opening quote and a missing closing one both give npos and so share the error
        // below.
        size_t close = i < n && text[i] == '"' ? text.find('"', i + 1) : std::string::npos;
        if (close == std::string::npos) throw Failure(line, "expected a file name in quotes after #include");
        // The folder is the script's even when this line stands in a header, so an include inside
        // a header in another folder is still looked up from the script.
        fs::path file = defs.folder / text.substr(i + 1, close - i - 1);
        i = close + 1;
        end();
        std::ifstream in(file, std::ios::binary);
        if (!in) throw Failure(line, "cannot read " + file.string());
        if (!defs.read.insert(fs::weakly_canonical(file)).second) return;
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        std::string header((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            // A header gives names only; the resources stand in the script.
            std::vector<Token> rest = Tokenize(header, defs);
            // Tokenize ends its result with an End token, so front is present. If it is anything
            // else, the header holds more than directives and comments.
            if (rest.front().kind != Tok::End)
                throw Failure(rest.front().line, "only #define lines and comments may stand in a header");
        } catch (Failure& f) {
            // The innermost header is filled in first. As the failure passes through the includes
            // around it the name is no longer empty and stays, matching the line number it came
            // with.
            if (f.file.empty()) f.file = file.string();
            throw;
        }
    } else {
        throw Failure(line, "unknown directive #" + what);
    }
}

// Splits the text into tokens and carries out directives as it meets them, calling itself through
// Directive for each included header. The names in defs are therefore complete before the parser
// looks one up. The result ends with an End token, on which the parser relies to stop.
std::vector<Token> Tokenize(const std::string& src, Defines& defs) {
    std::vector<Token> out;
    int line = 1;
    size_t i = 0, n = src.size();
    while (i < n) {
        char c = src[i];
        if (c == '#' && AtLineStart(src, i)) {
            size_t eol = src.find('\n', i);
            if (eol == std::string::npos) eol = n;
            Directive(src.substr(i, eol - i), line, defs);
            // Stops on the newline, not past it, so that the next branch counts the line.
            i = eol;
        } else if (c == '\n') {
            ++line;
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            while (i < n && src[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            // Kept so that an unclosed comment is reported where it opens, not at the end of the
            // file.
            int start = line;
            i += 2;
            while (i + 1 < n && !(src[i] == '*' && src[i + 1] == '/')) {
                // Newlines inside the comment must count, or later tokens would carry numbers that
                // are too low.
                if (src[i] == '\n') ++line;
                ++i;
            }
            // The loop also stops when the text runs out. A closing pair at the very end has its
            // '*' at n - 2, so i + 1 is n - 1 and passes this test.
            if (i + 1 >= n) throw Failure(start, "comment is never closed");
            i += 2;
        } else if (c == '"') {
            Token t{Tok::String, "", 0, line};
            ++i;
            for (;;) {
                // Checked before each character, so a forgotten quote is reported on its own line
                // instead of swallowing the following ones.
                if (i >= n || src[i] == '\n') throw Failure(line, "string is not closed on its line");
                char d = src[i++];
                if (d == '"') {
                    // A doubled quote stands for one quote, as resource scripts have it.
                    if (i < n && src[i] == '"') {
                        t.text += '"';
                        ++i;
                        continue;
                    }
                    break;
                }
                if (d == '\\') {
                    if (i >= n) throw Failure(line, "string is not closed on its line");
                    char e = src[i++];
                    switch (e) {
                        case 'n': t.text += '\n'; break;
                        case 't': t.text += '\t'; break;
                        case '\\': t.text += '\\'; break;
                        case '"': t.text += '"'; break;
                        default: throw Failure(line, std::string("unknown escape \\") + e + " in a string");
                    }
                    continue;
                }
                t.text += d;
            }
            out.push_back(t);
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '-' && i + 1 < n && std::isdigit(static_cast<unsigned char>(src[i + 1])))) {
            // A '-' comes here just when a digit follows directly, and it is then part of the
            // number.
            size_t start = i;
            ++i;
            while (i < n && std::isalnum(static_cast<unsigned char>(src[i]))) ++i;
            // The text includes letters, so 0x1F comes out whole and 12ab is one wrong number
            // instead of a number and a name.
            std::string text = src.substr(start, i - start);
            char* end = nullptr;
            long v = std::strtol(text.c_str(), &end, 0);
            if (*end != 0) throw Failure(line, "'" + text + "' is not a number");
            out.push_back({Tok::Number, text, v, line});
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = i;
            while (i < n && (std::isalnum(static_cast<unsigned char>(src[i])) || src[i] == '_')) ++i;
            out.push_back({Tok::Name, src.substr(start, i - start), 0, line});
        } else if (c == ',' || c == '|' || c == '{' || c == '}') {
            out.push_back({Tok::Punct, std::string(1, c), 0, line});
            ++i;
        } else {
            throw Failure(line, std::string("unexpected character '") + c + "'");
        }
    }
    // Carries the last line's number, for messages about a script that stops too early.
    out.push_back({Tok::End, "", 0, line});
    return out;
}

// ---------------------------------------------------------------------------------
// What the script describes

struct Resource {
    // The bytes as they go into the program; a bitmap's lack its file header. The type is
    // RT_BITMAP, RT_RCDATA or ResIcon, and a name need be unique only within its type.
    std::string name;
    int type;
    std::vector<uint8_t> bytes;
};

// The numbers have no defaults; DialogStatement fills them in before it stores the item.
struct Item {
    std::string className, text;
    long id, x, y, cx, cy;
    DWORD style;
};

// The style stays 0 and the three strings stay empty when the script leaves out their clauses. The
// position and size are required.
struct Dialog {
    std::string name;
    long x, y, cx, cy;
    DWORD style = 0;
    std::string caption, className, menuName;
    std::vector<Item> items;
};

// Takes one of three forms: a separator without text or id, a command with both, or a pop-up with
// text and children, whose id stays 0.
struct MenuItem {
    bool separator = false;
    std::string text;
    long id = 0;
    bool grayed = false;
    bool popup = false;
    std::vector<MenuItem> children;
};

struct Menu {
    std::string name;
    std::vector<MenuItem> items;
};

// The order of the vectors is the order in the script, and the index in each gives the generated
// arrays their numbers, such as kData0.
struct Script {
    std::vector<Resource> resources;
    std::vector<Dialog> dialogs;
    std::vector<Menu> menus;
};

// Compares without regard to case, for keywords and the names of resources, menus and dialogs. The
// casts are needed because tolower is undefined for negative char values.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Pairs the spelling in the script with the flag's value; Style compares the spelling with regard
// to case.
struct StyleName {
    const char* name;
    DWORD value;
};
// Only the flags our window layer knows about; anything else is a typing error.
constexpr StyleName kStyles[] = {
    {"WS_OVERLAPPED", WS_OVERLAPPED},   {"WS_TABSTOP", WS_TABSTOP},     {"WS_MINIMIZEBOX", WS_MINIMIZEBOX},
    {"WS_SYSMENU", WS_SYSMENU},         {"WS_BORDER", WS_BORDER},       {"WS_CAPTION", WS_CAPTION},
    {"WS_VISIBLE", WS_VISIBLE},         {"WS_CHILD", WS_CHILD},         {"WS_POPUP", WS_POPUP},
    {"ES_AUTOHSCROLL", ES_AUTOHSCROLL}, {"BS_OWNERDRAW", BS_OWNERDRAW},
};

// Reads the whole file in binary, so no byte is translated. The line is that of the statement
// naming the file and serves the error message alone.
std::vector<uint8_t> ReadFile(const fs::path& path, int line) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure(line, "cannot read " + path.string());
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the low byte first whatever the host's byte order: 28 00 00 00 in hex gives 40. The casts
// come before the shifts so that a high byte of 128 or more does not overflow an int. The caller
// makes sure that at + 3 lies inside the data.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// The loader finds the pixels right after the colour table, so a file whose pixels
// start anywhere else would be drawn shifted: refuse it here instead.
std::vector<uint8_t> BitmapWithoutFileHeader(std::vector<uint8_t> file, const std::string& path, int line) {
    // The file header takes 14 bytes and the info header 40, so 54 bytes cover the fixed offsets
    // read below.
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') throw Failure(line, path + " is not a BMP file");
    if (Le32(file, 14) != 40) throw Failure(line, path + " does not have a 40-byte info header");
    uint16_t bits = Le16(file, 28);
    uint32_t used = Le32(file, 46);
    // A count of 0 stands for a full table: 4 bits a pixel give 16 colours and 8 bits give 256.
    // Above 8 bits there is no table by default.
    uint32_t colours = used ? used : (bits <= 8 ? 1u << bits : 0u);
    uint32_t offBits = Le32(file, 10);
    // Each colour takes 4 bytes, so a 16-colour picture must have its pixels at 14 + 40 + 64 = 118
    // and a 256-colour one at 1078.
    if (offBits != 14 + 40 + 4 * colours)
        throw Failure(line, path + ": the pixels do not follow the colour table directly");
    // What remains is the info header, the colour table and the pixels, the form a bitmap has as a
    // Windows resource.
    file.erase(file.begin(), file.begin() + 14);
    return file;
}

// ---------------------------------------------------------------------------------
// Parser

class Parser {
public:
    // The tokens must end with an End token. The methods look one token ahead, each starting at
    // the first token of its part and leaving p_ just after the last. None of them takes the End
    // token, which keeps p_ inside the vector.
    Parser(std::vector<Token> toks, fs::path folder, std::map<std::string, long> defines)
        : t_(std::move(toks)), folder_(std::move(folder)), defines_(std::move(defines)) {}

    // Moves the result out, so it is meant to be called once for each parser.
    Script Parse() {
        while (Peek().kind != Tok::End) Statement();
        return std::move(s_);
    }

private:
    std::vector<Token> t_;
    size_t p_ = 0;
    fs::path folder_;
    std::map<std::string, long> defines_;
    Script s_;

    const Token& Peek() const { return t_[p_]; }
    // The reference stays good after the step, as the token vector is not changed while parsing.
    const Token& Take() { return t_[p_++]; }

    // Something missing at the end of a line is reported on that line, not the next one;
    // a wrong word that starts a line is reported where it stands.
    [[noreturn]] void Fail(const std::string& what, bool startsLine = false) const {
        const Token& cur = t_[p_];
        int line = cur.line;
        if (p_ > 0 && (cur.kind == Tok::End || (!startsLine && cur.line > t_[p_ - 1].line))) line = t_[p_ - 1].line;
        throw Failure(line, what + ", found " + Describe(cur));
    }

    // Only unquoted names count, so a control whose text is "END" does not close its dialog.
    bool IsWord(const char* w) const { return Peek().kind == Tok::Name && SameName(Peek().text, w); }
    bool IsPunct(const char* c) const { return Peek().kind == Tok::Punct && Peek().text == c; }

    std::string Name(const char* what, bool startsLine = false) {
        if (Peek().kind != Tok::Name) Fail(std::string("expected ") + what, startsLine);
        return Take().text;
    }
    std::string String(const char* what) {
        if (Peek().kind != Tok::String) Fail(std::string("expected ") + what + " in quotes");
        return Take().text;
    }
    // A number, or a name a header #defines; a name on the next line is the next statement.
    long Number(const char* what) {
        if (Peek().kind == Tok::Name && p_ > 0 && Peek().line == t_[p_ - 1].line) {
            auto at = defines_.find(Peek().text);
            // A name on the same line can only be meant as a number here, so an unknown one gets
            // this clearer message.
            if (at == defines_.end()) throw Failure(Peek().line, "'" + Peek().text + "' is not defined");
            Take();
            return at->second;
        }
        // A name that begins the next line also comes here: a height forgotten before STYLE is
        // reported as a missing height, not as an undefined STYLE.
        if (Peek().kind != Tok::Number) Fail(std::string("expected ") + what);
        return Take().value;
    }
    void Comma(const char* after) {
        if (!IsPunct(",")) Fail(std::string("expected ',' after ") + after);
        Take();
    }
    void Begin() {
        if (IsWord("BEGIN") || IsPunct("{")) {
            Take();
            return;
        }
        Fail("expected BEGIN", true);
    }
    // Only looks; the loops that ask take the closing token themselves afterwards.
    bool AtEnd() const { return IsWord("END") || IsPunct("}"); }

    // Reads flags and numbers joined by '|' into one value, so WS_CHILD | 0x10 sets the bits of
    // both. It ends at the first token that is not followed by '|', and that next token is left
    // for the caller.
    DWORD Style() {
        DWORD v = 0;
        for (;;) {
            if (Peek().kind == Tok::Number) {
                v |= DWORD(Take().value);
            } else if (Peek().kind == Tok::Name) {
                const Token& t = Peek();
                bool known = false;
                for (const StyleName& s : kStyles)
                    if (t.text == s.name) {
                        v |= s.value;
                        known = true;
                    }
                // The flag has not been taken yet, so the message shows the wrong word itself and
                // not what follows it.
                if (!known) Fail("unknown style flag");
                Take();
            } else {
                Fail("expected a style flag or number");
            }
            if (!IsPunct("|")) return v;
            Take();
        }
    }

    void Statement() {
        // Each statement needs a line of its own. Anything after a file name or a closing END on
        // the same line is caught here, when the next statement begins.
        if (p_ > 0 && Peek().line == t_[p_ - 1].line) Fail("expected the end of the line");
        std::string name = Name("a resource name", true);
        if (Peek().kind != Tok::Name) Fail("expected the kind of resource after '" + name + "'");
        // Kept for the checks below, which report a name given twice on the line of the statement
        // and not where its body ends.
        const Token kind = Take();
        if (SameName(kind.text, "BITMAP") || SameName(kind.text, "RCDATA") || SameName(kind.text, "ICON")) {
            int type = SameName(kind.text, "BITMAP") ? RT_BITMAP : SameName(kind.text, "RCDATA") ? RT_RCDATA : ResIcon;
            // Noted before String moves on, so that an unreadable file is reported where its name
            // stands.
            int line = Peek().line;
            std::string file = String("a file name");
            // Compared within one type, so a BITMAP and an RCDATA may share a name.
            for (const Resource& r : s_.resources)
                if (r.type == type && SameName(r.name, name))
                    throw Failure(kind.line, "resource '" + name + "' is given twice");
            // The path is taken from the script's folder, not from the folder the tool is run in.
            std::vector<uint8_t> bytes = ReadFile(folder_ / file, line);
            if (type == RT_BITMAP) bytes = BitmapWithoutFileHeader(std::move(bytes), file, line);
            s_.resources.push_back({name, type, std::move(bytes)});
        } else if (SameName(kind.text, "MENU")) {
            for (const Menu& m : s_.menus)
                if (SameName(m.name, name)) throw Failure(kind.line, "menu '" + name + "' is given twice");
            Menu m{name, {}};
            m.items = MenuBody();
            if (m.items.empty()) throw Failure(kind.line, "menu '" + name + "' has no items");
            s_.menus.push_back(std::move(m));
        } else if (SameName(kind.text, "DIALOG")) {
            for (const Dialog& d : s_.dialogs)
                if (SameName(d.name, name)) throw Failure(kind.line, "dialog '" + name + "' is given twice");
            DialogStatement(name);
        } else {
            // Steps back over the kind so that Fail shows that word as the one found.
            p_--;
            Fail("unknown kind of resource");
        }
    }

    // Reads from BEGIN to the matching END and takes both. A pop-up's children are read by calling
    // this again, so the inner END is used up there and the outer loop goes on with the next item.
    // Items keep the order of the script.
    std::vector<MenuItem> MenuBody() {
        Begin();
        std::vector<MenuItem> items;
        while (!AtEnd()) {
            MenuItem it;
            if (IsWord("POPUP")) {
                Take();
                it.popup = true;
                it.text = String("the pop-up's text");
                Options(it);
                it.children = MenuBody();
            } else if (IsWord("MENUITEM")) {
                Take();
                // A separator has neither text nor id, so it ends here without the commas of a
                // command.
                if (IsWord("SEPARATOR")) {
                    Take();
                    it.separator = true;
                } else {
                    it.text = String("the item's text");
                    Comma("the item's text");
                    it.id = Number("the item's command id");
                    Options(it);
                }
            } else {
                Fail("expected POPUP, MENUITEM or END", true);
            }
            items.push_back(std::move(it));
        }
        Take();
        return items;
    }

    // Takes any number of ", GRAYED" endings, also none. As text and id are already read, a comma
    // here can only begin an option.
    void Options(MenuItem& it) {
        while (IsPunct(",")) {
            Take();
            if (!IsWord("GRAYED")) Fail("expected GRAYED");
            Take();
            it.grayed = true;
        }
    }

    void DialogStatement(const std::string& name) {
        Dialog d;
        d.name = name;
        d.x = Number("the dialog's x");
        Comma("x");
        d.y = Number("the dialog's y");
        Comma("y");
        d.cx = Number("the dialog's width");
        Comma("the width");
        d.cy = Number("the dialog's height");
        // The clauses may come in any order and may be left out; one given again replaces the
        // earlier. The first other word ends the loop, and Begin then insists on BEGIN.
        for (;;) {
            if (IsWord("STYLE")) {
                Take();
                d.style = Style();
            } else if (IsWord("CAPTION")) {
                Take();
                d.caption = String("the caption");
            } else if (IsWord("CLASS")) {
                Take();
                d.className = String("the class name");
            } else if (IsWord("MENU")) {
                Take();
                // The menu's name may be quoted or bare.
                d.menuName = Peek().kind == Tok::String ? Take().text : Name("the menu's name");
            } else {
                break;
            }
        }
        Begin();
        while (!AtEnd()) {
            if (!IsWord("CONTROL")) Fail("expected CONTROL or END", true);
            Take();
            Item it;
            // The fields have a fixed order and none may be left out: text, id, class, style, then
            // x, y, width and height. A control without text still needs its empty quotes.
            it.text = String("the control's text");
            Comma("the control's text");
            it.id = Number("the control id");
            Comma("the control id");
            it.className = String("the control's class");
            Comma("the control's class");
            it.style = Style();
            Comma("the style");
            it.x = Number("the control's x");
            Comma("x");
            it.y = Number("the control's y");
            Comma("y");
            it.cx = Number("the control's width");
            Comma("the width");
            it.cy = Number("the control's height");
            d.items.push_back(std::move(it));
        }
        Take();
        s_.dialogs.push_back(std::move(d));
    }
};

// ---------------------------------------------------------------------------------
// Output

// Octal escapes stop after three digits, so a short one is safe unless a digit follows.
void AppendEscaped(std::string& out, uint8_t c, int next) {
    // A quote or a backslash is written with a backslash before it, which is shorter than octal.
    if (c == '"' || c == '\\') {
        out += '\\';
        out += char(c);
    } else if (c >= 0x20 && c < 0x7F && c != '?') {
        out += char(c);
    } else {
        // A '?' comes here too, as two in a row could begin a trigraph. A zero byte before 'A' is
        // written \0, but before '7' it must be \000, since \07 would be read as the single byte
        // 7.
        char buf[8];
        bool digitFollows = next >= '0' && next <= '7';
        std::snprintf(buf, sizeof buf, digitFollows ? "\\%03o" : "\\%o", unsigned(c));
        out += buf;
    }
}

// Makes a C++ string literal. The bytes go through unsigned char so that those above 127 become
// three octal digits and not a negative number.
std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size(); ++i) {
        // The next source byte matters only when it is printed as itself.
        int next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : -1;
        AppendEscaped(out, static_cast<unsigned char>(s[i]), next);
    }
    return out + "\"";
}

// One string literal, split into lines; a plain string keeps the compiler fast on the
// near-megabyte of art where a list of numbers would not.
void WriteBytes(std::ostream& o, const std::vector<uint8_t>& b) {
    // Each output line is a literal of its own, and the compiler joins neighbouring literals into
    // one.
    std::string line = "    \"";
    for (size_t i = 0; i < b.size(); ++i) {
        int next = i + 1 < b.size() ? b[i + 1] : -1;
        AppendEscaped(line, b[i], next);
        // Tested after a whole escape has been added, so none is split between lines. A line may
        // pass 110 by the length of its last escape.
        if (line.size() >= 110 || i + 1 == b.size()) {
            o << line << "\"\n";
            line = "    \"";
        }
    }
    // An empty file never enters the loop but still needs an initializer for its array.
    if (b.empty()) o << "    \"\"\n";
}

std::string CName(const std::string& s) { return s.empty() ? "\"\"" : Quoted(s); }

void WriteMenuItems(std::ostream& o, const std::vector<MenuItem>& items, const std::string& label) {
    // Children are written first because the parent's row refers to their array by name. The name
    // is the label and the index: a pop-up at index 2 of kMenu0 gets kMenu0_2, and one inside it
    // at index 0 gets kMenu0_2_0. The loop below must form the names in the same way.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].popup) WriteMenuItems(o, items[i].children, label + "_" + std::to_string(i));
    o << "const MenuItemRec " << label << "[] = {\n";
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItem& it = items[i];
        // A separator is marked by a null text, which the menu search in the headless script
        // passes over.
        o << "    {" << (it.separator ? "nullptr" : Quoted(it.text)) << ", " << it.id << ", "
          << (it.grayed ? "true" : "false") << ", ";
        if (it.popup) o << label << "_" << i << ", " << it.children.size();
        else o << "nullptr, 0";
        o << "},\n";
    }
    o << "};\n";
}

// Writes the data, control and menu arrays first, inside an unnamed namespace, then the three
// tables that refer to them by index, each with its count. An array's number and its table row
// come from the same vector position, so the two must be walked in the same order.
std::string Output(const Script& s, const std::string& source) {
    std::ostringstream o;
    o << "// Made by brackle-rc from " << source << "; edit the script, not this file.\n"
      << "#include \"platform/resource_data.h\"\n\nnamespace {\n\n";
    for (size_t i = 0; i < s.resources.size(); ++i) {
        const Resource& r = s.resources[i];
        o << "// " << r.name << "\n";
        // One element more than the data, for the zero that ends a string literal; the table below
        // gives the size without it.
        o << "const uint8_t kData" << i << "[" << r.bytes.size() + 1 << "] =\n";
        WriteBytes(o, r.bytes);
        o << ";\n\n";
    }
    for (size_t d = 0; d < s.dialogs.size(); ++d) {
        // A dialog without controls gets no array, since one with no elements is not valid C++;
        // its table row holds nullptr and 0 instead.
        if (s.dialogs[d].items.empty()) continue;
        o << "const DialogItemRec kItems" << d << "[] = {\n";
        for (const Item& it : s.dialogs[d].items)
            o << "    {" << Quoted(it.className) << ", " << Quoted(it.text) << ", " << it.id << ", " << it.x << ", "
              << it.y << ", " << it.cx << ", " << it.cy << ", 0x" << std::hex << it.style << std::dec << "u},\n";
        o << "};\n\n";
    }
    for (size_t m = 0; m < s.menus.size(); ++m) {
        WriteMenuItems(o, s.menus[m].items, "kMenu" + std::to_string(m));
        o << "\n";
    }
    o << "}  // namespace\n\n";

    // An empty table still needs one element to be a valid array; its count stays 0.
    o << "const ResourceRec kResources[] = {\n";
    for (size_t i = 0; i < s.resources.size(); ++i) {
        const Resource& r = s.resources[i];
        // Written as names, so that their values come from the header the output includes.
        const char* type = r.type == RT_BITMAP ? "RT_BITMAP" : r.type == RT_RCDATA ? "RT_RCDATA" : "ResIcon";
        o << "    {" << Quoted(r.name) << ", " << type << ", kData" << i << ", " << r.bytes.size() << "},\n";
    }
    if (s.resources.empty()) o << "    {nullptr, 0, nullptr, 0},\n";
    o << "};\nconst int kResourceCount = " << s.resources.size() << ";\n\n";

    o << "const DialogTemplateRec kDialogs[] = {\n";
    for (size_t d = 0; d < s.dialogs.size(); ++d) {
        const Dialog& g = s.dialogs[d];
        // std::hex stays in force on the stream until std::dec, so without the switch back the
        // later numbers would come out in hexadecimal.
        o << "    {" << Quoted(g.name) << ", " << g.x << ", " << g.y << ", " << g.cx << ", " << g.cy << ", 0x"
          << std::hex << g.style << std::dec << "u, " << CName(g.caption) << ", " << CName(g.className) << ", "
          << CName(g.menuName) << ", ";
        if (g.items.empty()) o << "nullptr, 0},\n";
        else o << "kItems" << d << ", " << g.items.size() << "},\n";
    }
    if (s.dialogs.empty()) o << "    {nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0},\n";
    o << "};\nconst int kDialogCount = " << s.dialogs.size() << ";\n\n";

    o << "const MenuTemplateRec kMenus[] = {\n";
    for (size_t m = 0; m < s.menus.size(); ++m)
        o << "    {" << Quoted(s.menus[m].name) << ", kMenu" << m << ", " << s.menus[m].items.size() << "},\n";
    if (s.menus.empty()) o << "    {nullptr, nullptr, 0},\n";
    o << "};\nconst int kMenuCount = " << s.menus.size() << ";\n";
    return o.str();
}

}  // namespace

// Reads the script, tokenizes, parses and builds the output as one string, and only then opens the
// target. A script with an error therefore leaves an earlier output file as it was. The status is
// 2 for wrong arguments and 1 for a failure to read, parse or write.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: brackle-rc RCFILE OUTPUT.cpp\n");
        return 2;
    }
    fs::path rc = argv[1];
    std::string out;
    try {
        std::ifstream in(rc, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "brackle-rc: cannot read %s\n", argv[1]);
            return 1;
        }
        std::string src((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The folder serves the includes here and, passed on to the parser, the resource files.
        Defines defs{rc.parent_path(), {}, {}};
        std::vector<Token> tokens = Tokenize(src, defs);
        // Tokenize must have finished first: it fills the values that are handed over here.
        Parser parser(std::move(tokens), rc.parent_path(), std::move(defs.values));
        out = Output(parser.Parse(), rc.filename().string());
    } catch (const Failure& f) {
        // An empty file name means the script, shown as it was given on the command line.
        std::fprintf(stderr, "%s:%d: error: %s\n", f.file.empty() ? argv[1] : f.file.c_str(), f.line, f.what());
        return 1;
    }
    fs::path target = argv[2];
    // A bare file name has no parent folder to make.
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    std::ofstream o(target, std::ios::binary | std::ios::trunc);
    o << out;
    // Flushing brings a late write error, such as a full disk, to light while it can still set the
    // exit status; the destructor would drop it.
    if (!o.flush()) {
        std::fprintf(stderr, "brackle-rc: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
