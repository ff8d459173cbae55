#pragma once
// What the résumé editor needs of the city and school pickers, which live in the discovery module:
// they are made from the storyboard by these identifiers and set up for the résumé through the
// checked hand-over, so the editor never links the discovery module. Each picker declares:
//  - the city picker: "isResume" (bool) and "selectedCityAction" (SelectedCityAction), which runs
//    with the city chosen in résumé mode, right before the picker pops;
//  - the school picker: "cityId" (int) and "selectedSchoolAction" (SelectedSchoolAction), which
//    runs with the chosen school, right before the picker pops.
#include "records/ZRCityInfo.h"
#include "records/ZRSchoolInfo.h"

#include <QString>
#include <functional>

namespace kelo {

inline QString cityPickerIdentifier()
{
    return QStringLiteral("SelectCityViewController");
}
inline QString schoolPickerIdentifier()
{
    return QStringLiteral("SelectSchoolViewController");
}

using SelectedCityAction = std::function<void(const ZRCityInfo &)>;
using SelectedSchoolAction = std::function<void(const ZRSchoolInfo &)>;

} // namespace kelo
