// The design parser: a window's design as text, read into a tree of nodes.
// The text holds its components, nested as they sit in each
// other, each with its properties in the order they are to be applied and
// its events bound to handlers by name.
//
//   object Form1: TForm1
//     Caption = 'Velmora'
//     OnCreate = FormCreate
//     object Button1: TButton
//       Left = 344
//       Hint = 'Ajouter un repertoire'
//       Anchors = [akLeft, akTop]
//       Items.Strings = ('a' 'b')
//       Picture.Data = {424D...}
//     end
//   end
//
// Strings are in single quotes, a quote doubled inside; the file is UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl::design {

struct Value {
    enum class Kind { Integer, String, Identifier, Set, Binary, StringList };
    Kind kind = Kind::Integer;
    int64_t integer = 0;
    std::string text;                // a string (in the program's ANSI text) or an identifier
    std::vector<std::string> items;  // a set's members or a list's strings
    std::string bytes;               // binary data
    int line = 0;

    // Each raises EReadError "Valeur de propriété incorrecte" for another kind.
    int AsInteger() const;
    const std::string& AsString() const;
    const std::string& AsIdentifier() const;
    bool AsBoolean() const;  // the identifiers True and False
};

struct Property {
    std::string name;  // may be a path: Font.Name
    Value value;
};

struct ObjectNode {
    std::string name;
    std::string className;
    std::vector<Property> properties;
    std::vector<ObjectNode> children;
    int line = 0;
};

// Raises EReadError with the line of the first error.
ObjectNode ParseDesign(const std::string& text);

// UTF-8 to the program's 8-bit text: unchanged where the program's text is
// UTF-8, Windows-1252 in the Windows build ('?' for what it can't hold).
std::string AnsiFromUtf8(const std::string& utf8);

}  // namespace vcl::design
