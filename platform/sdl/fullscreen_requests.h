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
    void Toggle(bool shown) {
        wish_ = !(wished_ ? wish_ : asking_ ? asked_ : shown);
        wished_ = true;
    }
    // The state to ask the window manager for now, if any, given what it shows. Called after
    // each press, each change it makes and at WakeAt().
    std::optional<bool> Next(bool shown, uint64_t now) {
        if (asking_) {
            if (shown != asked_ && now < askedAt_ + kAnswerMs) return std::nullopt;
            // Answered; or refused, and the window stays as it is whatever was pressed meanwhile.
            if (shown != asked_) wished_ = false;
            asking_ = false;
        }
        if (!wished_) return std::nullopt;
        wished_ = false;
        if (wish_ == shown) return std::nullopt;
        asking_ = true;
        asked_ = wish_;
        askedAt_ = now;
        return asked_;
    }
    // The request Next() gave could not be sent: nobody is there to carry it out.
    void Unsent() { asking_ = false; }
    // A request is under way: the window's size is the window manager's until it answers.
    bool Waiting() const { return asking_; }
    // When the request under way counts as refused; 0 when none is.
    uint64_t WakeAt() const { return asking_ ? askedAt_ + kAnswerMs : 0; }

private:
    bool wished_ = false, wish_ = false;   // pressed for, not yet asked
    bool asking_ = false, asked_ = false;  // asked for, not yet shown
    uint64_t askedAt_ = 0;
};
