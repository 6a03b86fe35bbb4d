#include "window/Pelvoran.h"

#include <string_view>

#include "measure/calibration.h"
#include "measure/odometer.h"
#include "resources/resources.h"
#include "ui/bitmap.h"
#include "ui/icon_file.h"
#include "ui/mouse_screen.h"

TDLG_PELVORAN* DLG_PELVORAN = nullptr;

namespace {

using ui::TColor;

enum class Kind { Label, SpeedButton, Panel, Image, GroupBox };

// The window's components keep the names it was designed with: the numbered
// ones (SpeedButton1..3, GroupBox1, Timer1, P1, IMG1) as a form designer
// numbers what is dropped on a form, the others as the window's author named
// them, partly in German (TITEL, ZStr for "Zoll" text). Scenarios and
// end-to-end scripts click them by these names, so they stay. Which is which:
//   PX, CM, M, KM   the counts: pixels, centimetres, metres, kilometres
//   STR             "Pixel:", the caption before PX
//   HLV_TEXT        "Zentimeter", the caption before CM
//   HLV_CN          "Meter:", the caption before M
//   HLV_TITEL       "Kilometer:", the caption before KM
//   GroupBox1       "Monitor", holding ZStr ("19 Zoll Monitor", the chosen size)
//                   and the arrows SpeedButton2 (ZUP, larger) and
//                   SpeedButton3 (ZDOWN, smaller)
//   SpeedButton1    "Reset" (RESET)
//   P1, IMG1        the pin in its panel (IMG1Click switches floating)
//   Timer1          the 200 ms tick (Timer1Timer); FormCreate runs once at creation
//
// One row of the window's layout, in creation order. Positions are client
// pixels of the parent at 96 dots per inch; the form scales them for others.
struct LayoutRow {
    const char* name;
    Kind kind;
    const char* parent;  // nullptr: the window
    int32_t left, top, width, height;
    const char* caption;  // labels, buttons, group box
    TColor fontColor;     // labels with a font of their own
};

constexpr TColor kParentFont = 0xFFFFFFFFu;

constexpr LayoutRow kLayout[] = {
    {"M", Kind::Label, nullptr, 96, 40, 6, 13, "_", ui::clGreen},
    {"STR", Kind::Label, nullptr, 32, 8, 25, 13, "Pixel:", ui::clGray},
    {"HLV_TITEL", Kind::Label, nullptr, 32, 56, 46, 13, "Kilometer:", ui::clGray},
    {"CM", Kind::Label, nullptr, 96, 24, 6, 13, "_", ui::clRed},
    {"HLV_CN", Kind::Label, nullptr, 32, 40, 30, 13, "Meter:", ui::clGray},
    {"KM", Kind::Label, nullptr, 96, 56, 6, 13, "_", ui::clNavy},
    {"HLV_TEXT", Kind::Label, nullptr, 32, 24, 50, 13, "Zentimeter", ui::clGray},
    {"PX", Kind::Label, nullptr, 96, 8, 6, 13, "_", ui::clGray},
    {"SpeedButton1", Kind::SpeedButton, nullptr, 200, 56, 49, 15, "Reset", 0},
    {"P1", Kind::Panel, nullptr, 0, 0, 22, 22, nullptr, 0},
    {"IMG1", Kind::Image, "P1", 1, 1, 20, 20, nullptr, 0},
    {"GroupBox1", Kind::GroupBox, nullptr, 144, 8, 105, 41, "Monitor", 0},
    {"ZStr", Kind::Label, "GroupBox1", 8, 18, 70, 13, "19 Zoll Monitor", kParentFont},
    {"SpeedButton2", Kind::SpeedButton, "GroupBox1", 87, 9, 15, 14, nullptr, 0},
    {"SpeedButton3", Kind::SpeedButton, "GroupBox1", 87, 23, 15, 14, nullptr, 0},
};

ui::Bitmap Picture(resources::Blob blob) {
    return ui::DecodeBmp(blob.data, blob.size);
}

std::vector<ui::IconArgb> WindowIcon() {
    const resources::Blob icon = resources::IconIco();
    if (icon.size == 0) return {};  // the system has the program's icon itself
    return ui::DecodeIco32(icon.data, icon.size);
}

}  // namespace

TDLG_PELVORAN::TDLG_PELVORAN(ui::TApplication& app)
    : TForm(app, std::string("Halvessan Pelvoran by ") + PELVORAN_MAKER_URL, 255, 73,
            WindowIcon()) {
    Color = ui::clBtnFace;
    Font.Height = -11;
    Font.Color = ui::clWindowText;

    BuildLayout();
    SetFormStyle(ui::TFormStyle::fsStayOnTop);
    OnCreate = [this] { FormCreate(); };
    // The timer runs from here on; its first event can only arrive once the
    // message loop runs.
    Timer1 = std::make_unique<ui::TTimer>(app, 200, [this] { Timer1Timer(); });
    DLG_PELVORAN = this;
}

TDLG_PELVORAN::~TDLG_PELVORAN() {
    if (DLG_PELVORAN == this) DLG_PELVORAN = nullptr;
}

void TDLG_PELVORAN::BuildLayout() {
    for (const LayoutRow& row : kLayout) {
        ui::TControl* parent = row.parent ? FindControl(row.parent) : nullptr;
        ui::TControl* c = nullptr;
        switch (row.kind) {
            case Kind::Label: {
                auto* l = Add<ui::TLabel>(parent, row.name);
                l->SetBounds(row.left, row.top, row.width, row.height);
                if (row.fontColor == kParentFont) {
                    l->SetParentFont(true);
                } else {
                    l->Font().Height = -11;
                    l->Font().Color = row.fontColor;
                }
                l->SetCaption(row.caption);  // sizes the label to its text
                c = l;
                break;
            }
            case Kind::SpeedButton: {
                auto* b = Add<ui::TSpeedButton>(parent, row.name);
                if (row.caption) b->Caption = row.caption;
                c = b;
                break;
            }
            case Kind::Panel:
                c = Add<ui::TPanel>(parent, row.name);
                break;
            case Kind::Image:
                c = Add<ui::TImage>(parent, row.name);
                break;
            case Kind::GroupBox: {
                auto* g = Add<ui::TGroupBox>(parent, row.name);
                g->Caption = row.caption;
                c = g;
                break;
            }
        }
        if (row.kind != Kind::Label) c->SetBounds(row.left, row.top, row.width, row.height);
    }

    auto find = [this](std::string_view name) { return FindControl(std::string(name)); };
    M = static_cast<ui::TLabel*>(find("M"));
    STR = static_cast<ui::TLabel*>(find("STR"));
    HLV_TITEL = static_cast<ui::TLabel*>(find("HLV_TITEL"));
    CM = static_cast<ui::TLabel*>(find("CM"));
    HLV_CN = static_cast<ui::TLabel*>(find("HLV_CN"));
    KM = static_cast<ui::TLabel*>(find("KM"));
    HLV_TEXT = static_cast<ui::TLabel*>(find("HLV_TEXT"));
    PX = static_cast<ui::TLabel*>(find("PX"));
    P1 = static_cast<ui::TPanel*>(find("P1"));
    IMG1 = static_cast<ui::TImage*>(find("IMG1"));
    SpeedButton1 = static_cast<ui::TSpeedButton*>(find("SpeedButton1"));
    GroupBox1 = static_cast<ui::TGroupBox*>(find("GroupBox1"));
    ZStr = static_cast<ui::TLabel*>(find("ZStr"));
    SpeedButton2 = static_cast<ui::TSpeedButton*>(find("SpeedButton2"));
    SpeedButton3 = static_cast<ui::TSpeedButton*>(find("SpeedButton3"));

    P1->SetBevelOuter(ui::TBevelCut::bvLowered);
    P1->Tag = 1;
    IMG1->AlignClient = true;
    IMG1->Picture = Picture(resources::PinBmp());
    IMG1->OnClick = [this] { IMG1Click(); };
    SpeedButton1->OnClick = [this] { RESET(); };
    SpeedButton2->Glyph = Picture(resources::UpGlyphBmp());
    SpeedButton2->OnClick = [this] { ZUP(); };
    SpeedButton3->Glyph = Picture(resources::DownGlyphBmp());
    SpeedButton3->OnClick = [this] { ZDOWN(); };
}

void TDLG_PELVORAN::ShowSize() {
    ZStr->SetCaption(measure::SizeCaption(state_.MonitorInches));
}

void TDLG_PELVORAN::StartFrom(ui::TPoint p) {
    state_.LastX = p.X;
    state_.LastY = p.Y;
    measure::ResetMeter(state_, ui::Screen::Width());
    measuring_ = true;
    ShowSize();
}

void TDLG_PELVORAN::FormCreate() {
    StartFrom(ui::Mouse::CursorPos());
}

void TDLG_PELVORAN::Timer1Timer() {
    const ui::TPoint p = ui::Mouse::CursorPos();
    if (!measuring_) {
        StartFrom(p);
        return;
    }
    const int32_t shown = measure::AddSample(state_, p.X, p.Y);
    PX->SetCaption(measure::CountText(shown));
    CM->SetCaption(measure::CountText(state_.Centimeters));
    M->SetCaption(measure::CountText(state_.Meters));
    KM->SetCaption(measure::CountText(state_.Kilometers));
}

void TDLG_PELVORAN::RESET() {
    // Before the first position was read there is none to keep: the click
    // reads one, and when that fails too the next good tick starts counting.
    if (!measuring_) {
        StartFrom(ui::Mouse::CursorPos());
        return;
    }
    measure::ResetMeter(state_, ui::Screen::Width());
    ShowSize();
}

void TDLG_PELVORAN::ZUP() {
    measure::SizeUp(state_, ui::Screen::Width());
    ShowSize();
}

void TDLG_PELVORAN::ZDOWN() {
    measure::SizeDown(state_, ui::Screen::Width());
    ShowSize();
}

void TDLG_PELVORAN::IMG1Click() {
    if (P1->Tag != 0) {
        P1->Tag = 0;
        P1->SetBevelOuter(ui::TBevelCut::bvRaised);
        SetFormStyle(ui::TFormStyle::fsNormal);
    } else {
        P1->Tag = 1;
        P1->SetBevelOuter(ui::TBevelCut::bvLowered);
        SetFormStyle(ui::TFormStyle::fsStayOnTop);
    }
}
