// A picture the program carries that cannot be read: the reader's failure is
// the component library's exception, so the entry reports it in the error
// box and ends with 1 instead of the runtime ending the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_app.h"
#include "tests/window/cut_resources.h"
#include "window/program.h"

namespace {

namespace hl = ui::headless;
using resources::Resource;

class CutPicture : public HeadlessAppTest {
  protected:
    CutPicture() {
        hl::OnErrorBox([this](const ui::platform::ErrorBoxParams& b) { boxes.push_back(b.text); });
    }
    ~CutPicture() override { resources::CutResource = Resource::None; }
    std::vector<std::string> boxes;
};

TEST_F(CutPicture, IsReportedByTheEntryAndTheWindowNeverShows) {
    const struct {
        Resource cut;
        const char* text;
    } cases[] = {
        {Resource::Pin, "Bitmap ungültig: Bilddaten reichen über das Dateiende hinaus."},
        {Resource::UpGlyph, "Bitmap ungültig: Bilddaten reichen über das Dateiende hinaus."},
        {Resource::DownGlyph, "Bitmap ungültig: Bilddaten reichen über das Dateiende hinaus."},
        {Resource::Icon, "Symbol ungültig: Bild 4 reicht über das Dateiende hinaus."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cut));
        hl::Reset();
        hl::OnErrorBox([this](const ui::platform::ErrorBoxParams& b) { boxes.push_back(b.text); });
        boxes.clear();
        resources::CutResource = c.cut;
        Script script({[] { hl::DismissErrorBox(); }});
        EXPECT_EQ(RunProgram("HLV_Pelvoran"), 1);
        EXPECT_EQ(boxes, std::vector<std::string>{c.text});
        EXPECT_FALSE(script.WindowShownWhileWaiting());
    }
}

// The same program with every picture whole starts and ends as it should, so
// the failures above come from the cut picture alone.
TEST_F(CutPicture, WholePicturesStartTheWindow) {
    Script script({[] { hl::FireTimers(); }, [] { hl::RequestClose(); }});
    EXPECT_EQ(RunProgram("HLV_Pelvoran"), 0);
    EXPECT_TRUE(script.WindowShownWhileWaiting());
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
