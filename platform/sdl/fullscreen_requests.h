// The player's fullscreen key against a window manager that answers in its own time, or
// never. One request is under way at a time: presses while it is meet only the wish, and the
// window manager hears the last wish once it has answered. Asking again for a state it is
// still carrying out, or twice for the same one, leaves some window managers with a
// screen-sized window they think is a window, or the reverse.
#pragma once
#include <cstdint>
#include <optional>

class FullscreenRequests {
public:
    // How long an unanswered request is waited for before it counts as refused.
    static constexpr uint64_t kAnswerMs = 1000;

    // A press: the opposite of what the window will be once what is under way is done.
    // shown: fullscreen as the window manager shows it now.
    void Toggle(bool shown) { wish_ = !Intended(shown); }
    // The state to ask the window manager for now, if any, given what it shows. Called after
    // each press, each change it makes and at WakeAt().
    std::optional<bool> Next(bool shown, uint64_t now) {
        if (asked_) {
            if (shown == *asked_) {
                asked_.reset();
            } else if (now < askedAt_ + kAnswerMs) {
                return std::nullopt;
            } else {  // refused: the window stays as it is, whatever was pressed meanwhile
                asked_.reset();
                wish_.reset();
            }
        }
        if (!wish_) return std::nullopt;
        const bool want = *wish_;
        wish_.reset();
        if (want == shown) return std::nullopt;
        asked_ = want;
        askedAt_ = now;
        return want;
    }
    // The request Next() gave could not be sent: nobody is there to carry it out.
    void Unsent() { asked_.reset(); }
    // A request is under way: the window's size is the window manager's until it answers.
    bool Waiting() const { return asked_.has_value(); }
    // When the request under way counts as refused; 0 when none is.
    uint64_t WakeAt() const { return asked_ ? askedAt_ + kAnswerMs : 0; }

private:
    bool Intended(bool shown) const { return wish_ ? *wish_ : asked_ ? *asked_ : shown; }

    std::optional<bool> wish_;   // pressed for, not yet asked
    std::optional<bool> asked_;  // asked for, not yet shown
    uint64_t askedAt_ = 0;
};
