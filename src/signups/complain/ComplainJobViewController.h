#pragma once
// "举报职位": one of five reasons (round marks, the first selected), a text with placeholder and
// counter, and the submit button, which takes touches only while there is text (so the bare
// reason "该职位已经招满:" is never sent). The report goes out as "reason:text"; on success the
// screen pops, otherwise the reason and the text stay for another try.
#include "base/ModelTableViewController.h"

#include <QColor>
#include <QStringList>

namespace kelo {

class ComplainJobViewController : public ModelTableViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(ComplainJobController)
    QML_UNCREATABLE("screens are made in C++")
    Q_PROPERTY(int regiId READ regiId WRITE setRegiId NOTIFY regiIdChanged)
    Q_PROPERTY(int typeIndex READ typeIndex NOTIFY typeIndexChanged)
    Q_PROPERTY(QStringList typeArr READ typeArr CONSTANT)
    Q_PROPERTY(QString text READ text WRITE textViewDidChange NOTIFY textChanged)
    Q_PROPERTY(QString placeholderText READ placeholder CONSTANT)
    Q_PROPERTY(bool placeholderShown READ isPlaceholderShown NOTIFY textChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY textChanged)
    Q_PROPERTY(bool applyEnabled READ isApplyEnabled NOTIFY textChanged)
    Q_PROPERTY(QColor applyColor READ applyColor NOTIFY textChanged)
    Q_PROPERTY(QColor applyTitleColor READ applyTitleColor NOTIFY textChanged)
public:
    static constexpr int kMaxLength = 500;
    static QString placeholderText() { return QStringLiteral("请详细描述您遇到的问题，以便我们尽快处理"); }

    QString placeholder() const { return placeholderText(); }

    Q_INVOKABLE explicit ComplainJobViewController(QObject *parent = nullptr);

    int regiId() const { return m_regiId; }
    void setRegiId(int id);
    int typeIndex() const { return m_typeIndex; }
    QStringList typeArr() const { return m_typeArr; }
    QString text() const { return m_text; }
    bool isPlaceholderShown() const { return m_text.isEmpty(); }
    // "%ld/500" while the text has at most 500 UTF-16 units, else "已达最大字数限制".
    QString countText() const;
    bool isApplyEnabled() const { return !m_text.isEmpty(); }
    QColor applyColor() const { return isApplyEnabled() ? QColor(254, 121, 30) : QColor(209, 209, 209); }
    QColor applyTitleColor() const { return isApplyEnabled() ? QColor(255, 255, 255) : QColor(133, 133, 133); }
    // "reason:text" as the server receives it.
    QString content() const;

    // A tap on a reason row (section 0); the row's mark follows typeIndex.
    Q_INVOKABLE void didSelectRow(int section, int row);
    Q_INVOKABLE void textViewDidChange(const QString &text);
    Q_INVOKABLE void complainAction();

signals:
    void regiIdChanged();
    void typeIndexChanged();
    void textChanged();

private:
    int m_regiId = 0;
    int m_typeIndex = 0;
    QStringList m_typeArr;
    QString m_text;
};

} // namespace kelo
