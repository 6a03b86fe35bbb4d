// The README and the manual page list the monitor sizes with their widths and
// pixels per centimetre at a few screen widths, and the README names the
// sampling period. Those texts are written for readers; here they are checked
// against MonitorSizeTable row by row and against SamplingPeriodMs, so a size
// added to the table and not to them, a changed default or a changed period
// fails. (The manual page and the package description take the period from
// the build.)
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "measure/calibration.h"
#include "window/sampling_period.h"

namespace {

using measure::MonitorSize;
using measure::MonitorSizeTable;

std::string Read(const std::string& relativePath) {
    std::ifstream in(std::string(PELVORAN_SOURCE_DIR) + "/" + relativePath);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of `text` that match `pattern` as a whole.
std::vector<std::string> Lines(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, pattern)) lines.push_back(line);
    }
    return lines;
}

// "30.48 cm": the width Denominator / Numerator as an exact decimal.
std::string WidthText(const MonitorSize& row) {
    std::ostringstream text;
    text << row.Denominator / row.Numerator;
    int64_t rest = row.Denominator % row.Numerator;
    if (rest != 0) text << '.';
    for (int digits = 0; rest != 0 && digits < 6; ++digits) {
        rest *= 10;
        text << rest / row.Numerator;
        rest %= row.Numerator;
    }
    text << " cm";
    return text.str();
}

std::string SizeText(const MonitorSize& row) {
    std::ostringstream text;
    text << row.Inches << " inch";
    if (row.Inches == measure::DefaultMonitorInches) text << " (default)";
    return text.str();
}

TEST(Documents, ReadmeTableHasEveryRow) {
    const std::string readme = Read("README.md");
    ASSERT_FALSE(readme.empty());
    std::vector<std::string> expected;
    for (const MonitorSize& row : MonitorSizeTable) {
        std::ostringstream line;
        line << "| " << SizeText(row) << " | " << WidthText(row) << " |";
        for (int32_t width : {1024, 1280, 1600, 1920})
            line << " " << measure::PixelsPerCmFor(row.Inches, width) << " |";
        expected.push_back(line.str());
    }
    EXPECT_EQ(Lines(readme, std::regex(R"(\| [0-9]+ inch.*)")), expected);
    EXPECT_NE(readme.find("| Monitor | Width it stands for | px/cm at 1024 | at 1280 | at 1600 | "
                          "at 1920 |"),
              std::string::npos);
    EXPECT_NE(readme.find("back to " + std::to_string(measure::DefaultMonitorInches) + " inch"),
              std::string::npos);
}

TEST(Documents, ManualPageTableHasEveryRow) {
    const std::string manual = Read("resources/linux/HLV_Pelvoran.1.in");
    ASSERT_FALSE(manual.empty());
    std::vector<std::string> expected;
    for (const MonitorSize& row : MonitorSizeTable) {
        std::ostringstream line;
        line << SizeText(row) << "\t" << WidthText(row) << "\t"
             << measure::PixelsPerCmFor(row.Inches, 1024) << "\t"
             << measure::PixelsPerCmFor(row.Inches, 1920);
        expected.push_back(line.str());
    }
    EXPECT_EQ(Lines(manual, std::regex("[0-9]+ inch.*")), expected);
    EXPECT_NE(manual.find("Monitor\tWidth it stands for\tpx/cm at 1024\tat 1920"),
              std::string::npos);
    EXPECT_NE(manual.find("back to " + std::to_string(measure::DefaultMonitorInches) + " inch"),
              std::string::npos);
}

TEST(Documents, ReadmeNamesTheSamplingPeriod) {
    const std::string readme = Read("README.md");
    const std::string period = std::to_string(SamplingPeriodMs) + " ms";
    EXPECT_NE(readme.find("Every " + period + " it looks"), std::string::npos);
    EXPECT_NE(readme.find("until the first look, " + period + " after the start"),
              std::string::npos);
    const std::string manual = Read("resources/linux/HLV_Pelvoran.1.in");
    EXPECT_NE(manual.find("every @PELVORAN_SAMPLING_PERIOD_MS@ ms"), std::string::npos);
}

}  // namespace
