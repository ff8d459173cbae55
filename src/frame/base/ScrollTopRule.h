#pragma once
// When a list's back-to-top button shows: only while the list moves towards its top from further
// down than a threshold, and never once it is there (at its top, or pulled down past it). The
// screen feeds it every new offset and mirrors isShown() in QML.
#include <QtGlobal>

namespace kelo {

class ScrollTopRule {
  public:
    explicit constexpr ScrollTopRule(qreal threshold) : m_threshold(threshold) {}

    // Steps shorter than this, either way, are no scroll: a list coming to rest puts itself on a
    // whole pixel, which can move it back by a fraction. They add up: a slow scroll counts once
    // it has come this far from the offset last taken.
    static constexpr qreal kMinStep = 1;

    // Takes the list's new offset; true when the button's state changed.
    constexpr bool scrolledTo(qreal offset)
    {
        const qreal step = offset - m_offset;
        if (offset > 0 && step > -kMinStep && step < kMinStep)
            return false;
        const bool shown = offset < m_offset && m_offset > m_threshold && offset > 0;
        m_offset = offset;
        if (shown == m_shown)
            return false;
        m_shown = shown;
        return true;
    }

    constexpr bool isShown() const { return m_shown; }
    constexpr qreal offset() const { return m_offset; }
    constexpr qreal threshold() const { return m_threshold; }

  private:
    qreal m_threshold;
    qreal m_offset = 0;
    bool m_shown = false;
};

} // namespace kelo
