// The main window: four rows of counts, Reset, the monitor size group and
// the pin that switches floating. Holds the one measurement state.
#pragma once

#include <memory>

#include "measure/meter_state.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/mouse_screen.h"
#include "ui/timer.h"

class TDLG_PELVORAN : public ui::TForm {
  public:
    explicit TDLG_PELVORAN(ui::TApplication& app);
    ~TDLG_PELVORAN() override;

    // Components, in declaration order.
    std::unique_ptr<ui::TTimer> Timer1;
    ui::TLabel* M = nullptr;
    ui::TLabel* STR = nullptr;
    ui::TLabel* HLV_TITEL = nullptr;
    ui::TLabel* CM = nullptr;
    ui::TLabel* HLV_CN = nullptr;
    ui::TLabel* KM = nullptr;
    ui::TLabel* HLV_TEXT = nullptr;
    ui::TLabel* PX = nullptr;
    ui::TPanel* P1 = nullptr;
    ui::TImage* IMG1 = nullptr;
    ui::TSpeedButton* SpeedButton1 = nullptr;
    ui::TGroupBox* GroupBox1 = nullptr;
    ui::TLabel* ZStr = nullptr;
    ui::TSpeedButton* SpeedButton2 = nullptr;
    ui::TSpeedButton* SpeedButton3 = nullptr;

    // Event handlers.
    void FormCreate();
    void Timer1Timer();
    void RESET();
    void ZUP();
    void ZDOWN();
    void IMG1Click();
    void FormStyleChanged();

    // The measurement as it stands, for checks from outside.
    const measure::MeterState& Meter() const { return state_; }

  private:
    void BuildLayout();
    void ShowSize();
    // Stores the first position read and resets the meter: counting starts.
    void StartFrom(ui::TPoint p);

    measure::MeterState state_{};
    // False until a first position has been stored. When the first cursor
    // read at creation fails, the next tick or Reset that can read the cursor
    // stores the position and resets, so counting never starts from (0, 0).
    bool measuring_ = false;
};

// The one main window of the program, while it exists.
extern TDLG_PELVORAN* DLG_PELVORAN;
