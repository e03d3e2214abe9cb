// A window for the painting tests: a panel holding two images and labels,
// a second panel of its own colour, and labels of every kind on the form;
// and the colours of pictures made to order.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/drawing.h"
#include "tests/support/designed_form.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

namespace testing_support {

// UTF-8 whatever the build, as the design files are.
inline const char kPaintDesign[] =
    u8R"(object PaintForm: TPaintForm
  Left = 60
  Top = 60
  BorderStyle = bsSingle
  Caption = 'Peinture'
  ClientWidth = 320
  ClientHeight = 240
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  object Panel1: TPanel
    Left = 170
    Top = 10
    Width = 140
    Height = 150
    object Image1: TImage
      Left = 10
      Top = 10
      Width = 40
      Height = 30
      Transparent = True
    end
    object Image2: TImage
      Left = 60
      Top = 10
      Width = 70
      Height = 50
      Stretch = True
    end
    object Label1: TLabel
      Left = 10
      Top = 100
      Width = 5
      Height = 5
      Caption = 'Affichage:'
    end
    object Hidden: TLabel
      Left = 10
      Top = 120
      Caption = 'Cache'
      Visible = False
    end
  end
  object Panel2: TPanel
    Left = 170
    Top = 170
    Width = 140
    Height = 60
    Color = clWhite
    BevelWidth = 2
    object Image3: TImage
      Left = 5
      Top = 5
      Width = 10
      Height = 10
      AutoSize = True
    end
  end
  object Plain: TLabel
    Left = 8
    Top = 8
    Caption = 'Liste des repertoires'
  end
  object Styled: TLabel
    Left = 8
    Top = 30
    Caption = 'https://velmora.example/'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlue
    Font.Height = -13
    Font.Name = 'Arial'
    Font.Style = [fsBold, fsItalic, fsUnderline]
  end
  object Coloured: TLabel
    Left = 8
    Top = 60
    Caption = 'Sur fond blanc'
    Color = clWhite
  end
  object NoColour: TLabel
    Left = 8
    Top = 80
    Caption = 'Sans couleur'
    Color = clNone
    ParentColor = False
  end
  object Disabled: TLabel
    Left = 8
    Top = 100
    Caption = 'Inactif'
    Enabled = False
  end
  object Fixed: TLabel
    Left = 8
    Top = 130
    Width = 50
    Height = 20
    AutoSize = False
    Caption = 'Fixe'
  end
end
)";

class TPaintForm : public testing_support::TDesignedForm {
public:
    TPaintForm() : TDesignedForm("TPaintForm", kPaintDesign) {}
    vcl::TPanel* Panel(const std::string& name) { return Field<vcl::TPanel>(name); }
    vcl::TImage* Image(const std::string& name) { return Field<vcl::TImage>(name); }
    vcl::TLabel* Label(const std::string& name) { return Field<vcl::TLabel>(name); }
};

// A COLORREF (0x00BBGGRR) as the 0xRRGGBB the BMP builder takes.
inline uint32_t RgbHex(platform::ColorRef c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

// The colour of a DIB's pixel, counted from the top left, as a COLORREF.
inline platform::ColorRef DibColorAt(const pictures::DibPixels& dib, int x, int y) {
    const int stride = static_cast<int>(formats::DibStride(static_cast<uint64_t>(dib.width), dib.bitCount));
    const uint8_t* row = dib.bits.data() + static_cast<size_t>(dib.height - 1 - y) * stride;
    if (dib.bitCount == 8) {
        const platform::ColorRef quad = row[x] < dib.palette.size() ? dib.palette[row[x]] : 0;
        return (quad & 0xFF) << 16 | (quad & 0xFF00) | (quad >> 16 & 0xFF);
    }
    return platform::Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
}

}  // namespace testing_support
