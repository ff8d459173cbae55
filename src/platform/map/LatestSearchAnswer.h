#pragma once
// Tells which answer of the map kit's searches belongs to the latest search. The kit answers every
// search it accepted once, in the order they were started, and never answers one it refused, so
// only accepted searches are counted: a refused one would otherwise make the next answer look
// stale. A screen that starts a search while an earlier one is still on its way wants only the
// newest answer.
#include <algorithm>

namespace kelo {

class LatestSearchAnswer {
public:
    // Every answer still on its way belongs to an earlier search (a new search, or a cleared list).
    void supersede() { m_stale = m_pending; }
    // A new search was started; `accepted` is the kit's immediate reply to the start.
    void started(bool accepted)
    {
        supersede();
        if (accepted)
            ++m_pending;
    }
    // An answer came: true when it is the latest search's, false when an earlier search's.
    bool take()
    {
        m_pending = std::max(0, m_pending - 1);
        if (m_stale > 0) {
            --m_stale;
            return false;
        }
        return true;
    }
    // Answers are still on their way (from any search).
    bool pending() const { return m_pending > 0; }
    // Nothing is on its way any more (the search that would answer was replaced by a fresh one).
    void reset()
    {
        m_pending = 0;
        m_stale = 0;
    }

private:
    int m_pending = 0; // accepted searches whose answers have not come yet
    int m_stale = 0;   // of those, the ones that belong to earlier searches
};

} // namespace kelo
