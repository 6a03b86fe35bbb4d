// Tests on the headless platform: a fixture that gives each test a fresh
// platform and an application, and a script that plays the events the
// message loops wait for.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ui/application.h"
#include "ui/platform/headless/headless.h"

// A fresh headless platform for every test, and nothing of it left after.
class HeadlessAppTest : public ::testing::Test {
  protected:
    HeadlessAppTest() { ui::headless::Reset(); }
    void TearDown() override {
        app.reset();
        ui::headless::Reset();
    }

    // Starts the application as if run from the program file `programPath`.
    void StartApp(const std::string& programPath) {
        app = std::make_unique<ui::TApplication>(programPath);
        ASSERT_TRUE(app->Initialize());
    }

    // Builds the main form as the program does and shows it.
    template <typename Form>
    Form& ShowForm() {
        Form& form = app->CreateForm<Form>();
        form.Show();
        return form;
    }

    std::unique_ptr<ui::TApplication> app;
};

// Feeds the headless loops a fixed list of steps, one each time a loop waits
// for an event; once they run out, the loops end. Notes whether the main
// window was showing whenever a loop waited.
class Script {
  public:
    explicit Script(std::deque<std::function<void()>> steps) : steps_(std::move(steps)) {
        ui::headless::SetDriver([this] {
            windowShown_ = windowShown_ || ui::headless::WindowShown();
            if (steps_.empty()) return false;
            auto step = std::move(steps_.front());
            steps_.pop_front();
            step();
            return true;
        });
    }
    ~Script() { ui::headless::SetDriver(nullptr); }
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    bool WindowShownWhileWaiting() const { return windowShown_; }

  private:
    std::deque<std::function<void()>> steps_;
    bool windowShown_ = false;
};
