#pragma once
// What the résumé editor needs of the city and school pickers, which live in the discovery module:
// they are made from the storyboard by these identifiers, set up for the résumé, and hand the
// student's pick to a callback. The editor never links the discovery module.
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

class ResumeCityPicker {
  public:
    virtual ~ResumeCityPicker() = default;
    // Résumé mode: the shipped list, no hot cities, nothing saved as the current city.
    virtual void setIsResume(bool isResume) = 0;
    // Runs with the city chosen in résumé mode, right before the picker pops.
    virtual void getSelectedCity(std::function<void(const ZRCityInfo &)> callback) = 0;
};

class ResumeSchoolPicker {
  public:
    virtual ~ResumeSchoolPicker() = default;
    virtual void setCityId(int cityId) = 0;
    // Runs with the chosen school, right before the picker pops.
    virtual void getSelectedSchool(std::function<void(const ZRSchoolInfo &)> callback) = 0;
};

} // namespace kelo
