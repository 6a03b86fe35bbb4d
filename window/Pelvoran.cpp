#include "window/Pelvoran.h"

#include <optional>
#include <string>

#include "measure/calibration.h"
#include "measure/odometer.h"
#include "resources/resources.h"
#include "ui/bitmap.h"
#include "ui/icon_file.h"
#include "ui/mouse_screen.h"
#include "window/sampling_period.h"

TDLG_PELVORAN* DLG_PELVORAN = nullptr;

namespace {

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
//   Timer1          the sampling tick (Timer1Timer); FormCreate runs once at creation

// Where a component sits: client pixels of its parent at 96 dots per inch;
// the form scales them for other screens.
struct Place {
    int32_t left, top, width, height;
};

template <typename T>
T* Component(ui::TForm& form, const char* name, ui::TControl* parent, const Place& at) {
    T* c = form.Add<T>(parent, name);
    c->SetBounds(at.left, at.top, at.width, at.height);
    return c;
}

// A label with its caption and, unless it takes the window's font (no
// colour given), a font of its own in that colour.
ui::TLabel* Label(ui::TForm& form, const char* name, ui::TControl* parent, const Place& at,
                  const std::string& caption, std::optional<ui::TColor> fontColor) {
    auto* l = Component<ui::TLabel>(form, name, parent, at);
    if (fontColor) {
        l->Font().Height = -11;
        l->Font().Color = *fontColor;
    } else {
        l->SetParentFont(true);
    }
    l->SetCaption(caption);  // sizes the label to its text
    return l;
}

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
    OnStyleChangedBySystem = [this] { FormStyleChanged(); };
    // The timer runs from here on; its first event can only arrive once the
    // message loop runs.
    Timer1 = std::make_unique<ui::TTimer>(
        app, SamplingPeriodMs, [this] { Timer1Timer(); }, ui::TTimerKind::PointerSampler);
    DLG_PELVORAN = this;
}

TDLG_PELVORAN::~TDLG_PELVORAN() {
    if (DLG_PELVORAN == this) DLG_PELVORAN = nullptr;
}

// The layout, one component to a line in creation order: later labels paint
// over earlier ones.
void TDLG_PELVORAN::BuildLayout() {
    // name, parent, place, caption, font colour
    M = Label(*this, "M", nullptr, {96, 40, 6, 13}, "_", ui::clGreen);
    STR = Label(*this, "STR", nullptr, {32, 8, 25, 13}, "Pixel:", ui::clGray);
    HLV_TITEL = Label(*this, "HLV_TITEL", nullptr, {32, 56, 46, 13}, "Kilometer:", ui::clGray);
    CM = Label(*this, "CM", nullptr, {96, 24, 6, 13}, "_", ui::clRed);
    HLV_CN = Label(*this, "HLV_CN", nullptr, {32, 40, 30, 13}, "Meter:", ui::clGray);
    KM = Label(*this, "KM", nullptr, {96, 56, 6, 13}, "_", ui::clNavy);
    HLV_TEXT = Label(*this, "HLV_TEXT", nullptr, {32, 24, 50, 13}, "Zentimeter", ui::clGray);
    PX = Label(*this, "PX", nullptr, {96, 8, 6, 13}, "_", ui::clGray);
    SpeedButton1 = Component<ui::TSpeedButton>(*this, "SpeedButton1", nullptr, {200, 56, 49, 15});
    P1 = Component<ui::TPanel>(*this, "P1", nullptr, {0, 0, 22, 22});
    IMG1 = Component<ui::TImage>(*this, "IMG1", P1, {1, 1, 20, 20});
    GroupBox1 = Component<ui::TGroupBox>(*this, "GroupBox1", nullptr, {144, 8, 105, 41});
    ZStr = Label(*this, "ZStr", GroupBox1, {8, 18, 70, 13},
                 measure::SizeCaption(measure::DefaultMonitorInches), std::nullopt);
    SpeedButton2 = Component<ui::TSpeedButton>(*this, "SpeedButton2", GroupBox1, {87, 9, 15, 14});
    SpeedButton3 = Component<ui::TSpeedButton>(*this, "SpeedButton3", GroupBox1, {87, 23, 15, 14});

    SpeedButton1->Caption = "Reset";
    SpeedButton1->OnClick = [this] { RESET(); };
    P1->SetBevelOuter(ui::TBevelCut::bvLowered);
    P1->Tag = 1;
    IMG1->AlignClient = true;
    IMG1->Picture = Picture(resources::PinBmp());
    IMG1->OnClick = [this] { IMG1Click(); };
    GroupBox1->Caption = "Monitor";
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

// The window system switched floating by itself (the window manager's menu, a
// pager): the pin takes the state it reports, so that flag, bevel and style
// agree again and the next click on the pin switches from there.
void TDLG_PELVORAN::FormStyleChanged() {
    const bool pinned = FormStyle() == ui::TFormStyle::fsStayOnTop;
    P1->Tag = pinned ? 1 : 0;
    P1->SetBevelOuter(pinned ? ui::TBevelCut::bvLowered : ui::TBevelCut::bvRaised);
}
