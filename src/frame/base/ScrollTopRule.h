#pragma once
// When a list's back-to-top button shows: only while the list moves towards its top from further
// down than a threshold, and never once it is there (at its top, or pulled down past it). The
// screen feeds it every new offset and mirrors isShown() in QML.
#include <QtGlobal>

namespace kelo {

class ScrollTopRule {
  public:
    explicit constexpr ScrollTopRule(qreal threshold) : m_threshold(threshold) {}

    // Takes the list's new offset; true when the button's state changed.
    constexpr bool scrolledTo(qreal offset)
    {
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
