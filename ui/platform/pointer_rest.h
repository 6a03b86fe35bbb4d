// Tells when the pointer sampler found the pointer resting, from the cursor
// reads its handler makes: shared by the backends that let the sampler sleep.
// Standard library only.
#pragma once

#include <cstdint>
#include <vector>

namespace ui::platform {

class PointerRest {
  public:
    // The timer whose firings are watched; 0: none.
    void SetSampler(int id) {
        sampler_ = id;
        hasLast_ = false;
    }
    int Sampler() const { return sampler_; }

    // Around each timer firing. Firings nest (an error box runs its own loop
    // inside a handler); a read belongs to the innermost one.
    void BeginFiring(int id) { firings_.push_back({id == sampler_ && id != 0}); }
    // Every cursor read the backend makes for the program.
    void NoteRead(bool ok, int32_t x, int32_t y) {
        if (firings_.empty()) return;
        Firing& f = firings_.back();
        if (f.reads > 0 && (f.x != x || f.y != y)) ok = false;  // two places in one firing
        f.ok = f.ok && ok;
        f.x = x;
        f.y = y;
        ++f.reads;
    }
    // True when this firing of the sampler read the cursor, without a
    // failure, where the sampler's previous firing read it.
    bool EndFiring() {
        if (firings_.empty()) return false;
        const Firing f = firings_.back();
        firings_.pop_back();
        if (!f.sampler) return false;
        const bool good = f.reads > 0 && f.ok;
        const bool resting = good && hasLast_ && f.x == lastX_ && f.y == lastY_;
        hasLast_ = good;
        lastX_ = f.x;
        lastY_ = f.y;
        return resting;
    }
    // Whether (x, y) is where the sampler last found the pointer.
    bool At(int32_t x, int32_t y) const { return hasLast_ && x == lastX_ && y == lastY_; }

  private:
    struct Firing {
        bool sampler;
        int reads = 0;
        bool ok = true;
        int32_t x = 0, y = 0;
    };
    int sampler_ = 0;
    std::vector<Firing> firings_;
    bool hasLast_ = false;
    int32_t lastX_ = 0, lastY_ = 0;
};

}  // namespace ui::platform
