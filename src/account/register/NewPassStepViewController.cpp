/*
 * Holds the flow's phone and SMS code and the two typed passwords. Every edit reruns the
 * subclass's isFormComplete to set nextEnabled.
 */
#include "NewPassStepViewController.h"

namespace kelo {

NewPassStepViewController::NewPassStepViewController(QObject *parent) : ModelTableViewController(parent) {}

void NewPassStepViewController::setPhone(const QString &phone)
{
    m_phone = phone;
    emit flowChanged();
}

void NewPassStepViewController::setCaptcha(const QString &captcha)
{
    m_captcha = captcha;
    emit flowChanged();
}

void NewPassStepViewController::passEdited(const QString &text)
{
    m_passText = text;
    applyFormRule();
}

void NewPassStepViewController::rePassEdited(const QString &text)
{
    m_rePassText = text;
    applyFormRule();
}

void NewPassStepViewController::passFieldReturn()
{
    emit focusRePassField();
}

void NewPassStepViewController::applyFormRule()
{
    // fieldsChanged is emitted even when nextEnabled is unchanged, because the edited texts it
    // also covers have changed.
    m_nextEnabled = isFormComplete();
    emit fieldsChanged();
}

} // namespace kelo
