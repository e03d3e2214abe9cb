// The design text's tokens and grammar.
#include "vcl/design_parser.h"

#include <cctype>

#include "base/exceptions.h"

namespace vcl::design {
namespace {

[[noreturn]] void SyntaxError(int line, const std::string& what) {
    throw base::EReadError(base::Format("Erreur de syntaxe ligne %d : %s", line, what.c_str()));
}

// A default token is the end of the text. A String's text is already unquoted and converted to the
// program's text.
struct Token {
    enum class Kind { End, Identifier, Integer, String, Symbol };
    Kind kind = Kind::End;
    std::string text;
    int64_t integer = 0;
    int line = 1;
};

// Keeps a reference to the text, which must outlive it.
class Lexer {
public:
    explicit Lexer(const std::string& text) : text_(text) {}

    // The first character decides the token's kind. At the end of the text each further call gives
    // End again.
    Token Next() {
        SkipBlanks();
        Token t;
        // Taken after the blanks, so it is the line the token starts on.
        t.line = line_;
        if (pos_ >= text_.size()) return t;
        const char c = text_[pos_];
        // The casts matter: isalpha and its kin are undefined for a negative char, which a byte
        // above 0x7F can be. Dots are accepted after the first character, so Font.Name is one
        // token.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            t.kind = Token::Kind::Identifier;
            while (pos_ < text_.size() &&
                   (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_' || text_[pos_] == '.'))
                t.text += text_[pos_++];
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
            // The minus is part of the number: "-12" is one token, while a "-" without a digit
            // right after it is an error.
            t.kind = Token::Kind::Integer;
            std::string digits(1, text_[pos_++]);
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
                digits += text_[pos_++];
            if (digits == "-") SyntaxError(line_, "nombre attendu");
            t.integer = std::stoll(digits);
        } else if (c == '\'') {
            t.kind = Token::Kind::String;
            t.text = ReadString();
        } else {
            // Whatever is left becomes a one-character symbol; the parser rejects those it has no
            // use for.
            t.kind = Token::Kind::Symbol;
            t.text = std::string(1, c);
            ++pos_;
        }
        return t;
    }

    // Hex digits up to the closing brace, blanks and line breaks allowed.
    std::string ReadBinary() {
        // Reads raw characters from just after the opening brace, not tokens: digits such as 424D
        // would otherwise split into a number and a word.
        std::string hex;
        while (pos_ < text_.size() && text_[pos_] != '}') {
            const char c = text_[pos_++];
            // SkipBlanks doesn't see these line breaks, so they are counted here to keep later
            // line numbers right.
            if (c == '\n') ++line_;
            if (std::isxdigit(static_cast<unsigned char>(c)))
                hex += c;
            else if (!std::isspace(static_cast<unsigned char>(c)))
                SyntaxError(line_, "chiffre hexadécimal attendu");
        }
        // Either the closing brace is missing or a last digit has no partner, as in {424}.
        if (pos_ >= text_.size() || hex.size() % 2) SyntaxError(line_, "données binaires incomplètes");
        ++pos_;
        std::string bytes;
        // Two digits make a byte: "424D" gives 0x42, 0x4D.
        for (size_t i = 0; i < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        return bytes;
    }

private:
    void SkipBlanks() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') ++line_;
            // A comment is skipped up to its line break but not past it, so the next turn counts
            // the line.
            if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
            } else {
                break;
            }
        }
    }

    std::string ReadString() {
        std::string s;
        // Steps over the opening quote.
        ++pos_;
        for (;;) {
            // A string can't run over a line's end; longer ones are written in pieces joined by
            // "+", which ParseValue puts together.
            if (pos_ >= text_.size() || text_[pos_] == '\n') SyntaxError(line_, "chaîne non terminée");
            if (text_[pos_] == '\'') {
                // A doubled quote is one quote of the text: 'l''image' reads as l'image.
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                    s += '\'';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                // Converted only when complete, so a character of several bytes is never split.
                // Searching for quotes byte by byte is sound, as UTF-8's multi-byte characters
                // hold no byte below 0x80.
                return AnsiFromUtf8(s);
            }
            s += text_[pos_++];
        }
    }

    const std::string& text_;
    size_t pos_ = 0;
    int line_ = 1;
};

// A recursive descent with one token of lookahead: token_ is the next token not yet used, and each
// parsing method leaves it just after what it read.
class Parser {
public:
    explicit Parser(const std::string& text) : lexer_(text) { Advance(); }

    ObjectNode Root() {
        ObjectNode root = Object();
        // A design is a single object; only blanks and comments may follow its "end".
        if (token_.kind != Token::Kind::End) SyntaxError(token_.line, "texte après la fin de la fiche");
        return root;
    }

private:
    void Advance() { token_ = lexer_.Next(); }

    // Keywords are plain identifiers compared with their case, so "End" doesn't close a block.
    bool IsWord(const char* word) const { return token_.kind == Token::Kind::Identifier && token_.text == word; }
    bool IsSymbol(char c) const { return token_.kind == Token::Kind::Symbol && token_.text[0] == c; }

    std::string Identifier(const char* what) {
        if (token_.kind != Token::Kind::Identifier) SyntaxError(token_.line, what);
        // Copied first, because Advance overwrites the token.
        std::string text = token_.text;
        Advance();
        return text;
    }

    void Expect(char c) {
        if (!IsSymbol(c)) SyntaxError(token_.line, std::string("'") + c + "' attendu");
        Advance();
    }

    ObjectNode Object() {
        ObjectNode node;
        node.line = token_.line;
        // "inherited" is read just like "object"; the node doesn't record which it was.
        if (!IsWord("object") && !IsWord("inherited")) SyntaxError(token_.line, "'object' attendu");
        Advance();
        node.name = Identifier("nom attendu");
        Expect(':');
        node.className = Identifier("classe attendue");
        // Properties and nested objects may come in any order, but go to separate lists, each in
        // text order. A missing "end" meets the End token and fails in Identifier.
        for (;;) {
            if (IsWord("end")) {
                Advance();
                return node;
            }
            if (IsWord("object") || IsWord("inherited")) {
                // The nested call uses up its own "end", so the next one belongs to this object.
                node.children.push_back(Object());
                continue;
            }
            Property p;
            p.name = Identifier("propriété attendue");
            Expect('=');
            p.value = ParseValue();
            node.properties.push_back(std::move(p));
        }
    }

    // Tokens that start a value by themselves are handled in the switch; the bracketed forms
    // follow.
    Value ParseValue() {
        Value v;
        v.line = token_.line;
        switch (token_.kind) {
            case Token::Kind::Integer:
                v.kind = Value::Kind::Integer;
                v.integer = token_.integer;
                Advance();
                return v;
            case Token::Kind::String:
                v.kind = Value::Kind::String;
                v.text = token_.text;
                Advance();
                while (IsSymbol('+')) {  // a long string split over lines
                    Advance();
                    if (token_.kind != Token::Kind::String) SyntaxError(token_.line, "chaîne attendue");
                    v.text += token_.text;
                    Advance();
                }
                return v;
            // Covers True and False, nil, and the names of components and handlers; the As...
            // methods and the binder tell them apart later.
            case Token::Kind::Identifier:
                v.kind = Value::Kind::Identifier;
                v.text = token_.text;
                Advance();
                return v;
            default:
                break;
        }
        if (IsSymbol('[')) {
            v.kind = Value::Kind::Set;
            Advance();
            // "[]" gives an empty set, and a comma just before the closing bracket is accepted.
            while (!IsSymbol(']')) {
                v.items.push_back(Identifier("élément attendu"));
                if (IsSymbol(','))
                    Advance();
                else if (!IsSymbol(']'))
                    SyntaxError(token_.line, "',' ou ']' attendu");
            }
            Advance();
            return v;
        }
        if (IsSymbol('(')) {
            v.kind = Value::Kind::StringList;
            Advance();
            // Strings follow each other without a separator, and "+" doesn't join them here.
            while (!IsSymbol(')')) {
                if (token_.kind != Token::Kind::String) SyntaxError(token_.line, "chaîne attendue");
                v.items.push_back(token_.text);
                Advance();
            }
            Advance();
            return v;
        }
        if (IsSymbol('{')) {
            v.kind = Value::Kind::Binary;
            // The current token is still the brace, so the lexer stands right after it. An Advance
            // before this call would take the first digits as a token.
            v.bytes = lexer_.ReadBinary();
            Advance();
            return v;
        }
        SyntaxError(token_.line, "valeur attendue");
    }

    Lexer lexer_;
    Token token_;
};

// Carries no line; the binder's ReadProperties adds it when a setter asks for the wrong kind.
[[noreturn]] void BadValue() { throw base::EReadError("Valeur de propriété incorrecte"); }

// Windows-1252's characters 0x80 to 0x9F; 0 where it has none.
const uint16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Codes below 0x80 and from 0xA0 to 0xFF are the same in both sets. The rest are searched in the
// table: 0x20AC is at index 0, so it becomes 0x80. The table's zeros never match, since code 0 has
// already returned.
char Cp1252(uint32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<char>(codePoint);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == codePoint) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

int Value::AsInteger() const {
    if (kind != Kind::Integer) BadValue();
    return static_cast<int>(integer);
}

const std::string& Value::AsString() const {
    if (kind != Kind::String) BadValue();
    return text;
}

const std::string& Value::AsIdentifier() const {
    if (kind != Kind::Identifier) BadValue();
    return text;
}

bool Value::AsBoolean() const {
    if (kind == Kind::Identifier && text == "True") return true;
    if (kind == Kind::Identifier && text == "False") return false;
    BadValue();
}

// The parser lives only for this call; the tree it returns holds its own copies of the text.
ObjectNode ParseDesign(const std::string& text) { return Parser(text).Root(); }

// The test measures a literal: in UTF-8 "é" takes two bytes and the closing zero, in Windows-1252
// one and the zero.
std::string AnsiFromUtf8(const std::string& utf8) {
    // The build decides: the Windows build's literals are Windows-1252.
    constexpr bool kTextIsUtf8 = sizeof("é") == 3;
    if (kTextIsUtf8) return utf8;
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells how many bytes follow: 0xC3 has one, 0xE2 two, 0xF0 three.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The mask keeps the lead byte's own bits, and each following byte adds six. For 0xC3
        // 0xA9: 3, then 3 * 64 + 0x29 = 0xE9, "é".
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        size_t j = i + 1;
        for (int k = 0; k < extra && j < utf8.size(); ++k, ++j)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
        out += Cp1252(cp);
        // Continues after the bytes used; a sequence cut short by the end of the text ends the
        // loop.
        i = j;
    }
    return out;
}

}  // namespace vcl::design
