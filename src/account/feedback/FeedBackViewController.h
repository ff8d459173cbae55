#pragma once
// "意见反馈" (guests too): one of three kinds (typeIndex 1 to 3, the rows of the first section), the
// text (at most 140 characters: an edit is accepted while the current length plus the inserted length
// stays within 140) and a contact, prefilled with the student's phone when logged in. Form rule: the
// contact and the text both non-empty. Return in the contact field sends while touchable. 200 toasts
// "反馈成功" on the window (also after the student left) and pops; a failure keeps the form.
#include "base/ModelTableViewController.h"

#include <QString>

class ZRReply;

namespace kelo {

class FeedBackViewController : public ModelTableViewController {
    Q_OBJECT
    QML_NAMED_ELEMENT(FeedBackController)
    Q_PROPERTY(int typeIndex READ typeIndex NOTIFY typeIndexChanged)
    Q_PROPERTY(QString feedBackText READ feedBackText NOTIFY formChanged)
    Q_PROPERTY(QString contactText READ contactText NOTIFY formChanged)
    Q_PROPERTY(bool placeholderVisible READ isPlaceholderVisible NOTIFY formChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY formChanged)
    Q_PROPERTY(bool postEnabled READ isPostEnabled NOTIFY formChanged)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)
  public:
    static constexpr int kMaxLength = 140;

    explicit FeedBackViewController(QObject *parent = nullptr);

    int typeIndex() const { return m_typeIndex; }
    QString feedBackText() const { return m_feedBackText; }
    QString contactText() const { return m_contactText; }
    bool isPlaceholderVisible() const { return m_feedBackText.isEmpty(); }
    // "%1/140" up to the limit, else "已达最大字数限制".
    QString countText() const;
    bool isPostEnabled() const { return !m_feedBackText.isEmpty() && !m_contactText.isEmpty(); }
    int maxLength() const { return kMaxLength; }

    // Row r of section 0 chooses the kind r + 1; other rows only end editing.
    Q_INVOKABLE void didSelectRow(int section, int row);
    Q_INVOKABLE static bool shouldChangeText(int currentLength, int insertedLength);
    Q_INVOKABLE void feedBackEdited(const QString &text);
    Q_INVOKABLE void contactEdited(const QString &text);
    Q_INVOKABLE void contactFieldReturn();
    Q_INVOKABLE void postAction();

    int numberOfSections() const override { return 2; }
    int numberOfRowsInSection(int section) const override { return section < 2 ? 3 : 0; }

  signals:
    void typeIndexChanged();
    void formChanged();

  protected:
    void viewDidLoad() override;

  private:
    void handlePostReply(const ZRReply &reply);

    int m_typeIndex = 1;
    QString m_feedBackText;
    QString m_contactText;
    bool m_posting = false;
};

} // namespace kelo
