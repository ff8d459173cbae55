/*
 * Holds the handed-over job id and the favourite state shared by the sign-up detail screens.
 * collectJobAction gives JobDetailActions::toggleFavorite the current state, the id, the favourite
 * type, and callbacks that store the new state or report the error.
 */
#include "SignUpJobScreen.h"

namespace kelo {

SignUpJobScreen::SignUpJobScreen(int favoriteType, QObject *parent)
    : JobDetailScreen(parent), m_favoriteType(favoriteType)
{
}

void SignUpJobScreen::setJobId(int jobId)
{
    // Equal values return early, so jobIdChanged fires only on a real change.
    if (m_jobId == jobId)
        return;
    m_jobId = jobId;
    emit jobIdChanged();
}

void SignUpJobScreen::setCollectSelected(bool selected)
{
    // collectChanged likewise fires only when the state really flips.
    if (m_collectSelected == selected)
        return;
    m_collectSelected = selected;
    emit collectChanged();
}

void SignUpJobScreen::favoriteFailed(const ZRReply &reply)
{
    handleErrorWithErrorResponse(reply);
}

void SignUpJobScreen::collectJobAction()
{
    JobDetailActions::toggleFavorite(this, m_collectSelected,
                                     {m_jobId, m_favoriteType, [this](bool selected) { setCollectSelected(selected); },
                                      [this](const ZRReply &reply) { favoriteFailed(reply); }});
}

} // namespace kelo
