#pragma once
// A carousel clock that moves only when the test says so.
#include "HomeBannerView.h"

#include <memory>

namespace kelo::test {

class ManualCarouselClock : public CarouselClock {
public:
    struct State {
        qint64 now = 0;
        qint64 due = -1;
        std::function<void()> step;
        int scheduled = 0; // schedules made so far
    };

    explicit ManualCarouselClock(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    ~ManualCarouselClock() override { cancel(); }

    void schedule(int ms, std::function<void()> step) override
    {
        m_state->due = m_state->now + ms;
        m_state->step = std::move(step);
        ++m_state->scheduled;
    }
    void cancel() override
    {
        m_state->due = -1;
        m_state->step = nullptr;
    }
    bool isScheduled() const override { return m_state->due >= 0; }

    // Moves time on, running each step that falls due (a step may schedule the next).
    static void advance(State &state, qint64 ms)
    {
        const qint64 until = state.now + ms;
        while (state.due >= 0 && state.due <= until) {
            state.now = state.due;
            state.due = -1;
            const std::function<void()> step = std::move(state.step);
            state.step = nullptr;
            if (step)
                step();
        }
        state.now = until;
    }

private:
    std::shared_ptr<State> m_state;
};

} // namespace kelo::test
