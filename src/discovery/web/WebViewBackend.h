#pragma once
// What the in-app page needs of a web view: load an address, and say whether it is still loading.
// The page's view (a WebEngineView in ModelWebViewController.qml) reports its load notices to the
// controller; tests use a fake.
#include <QObject>
#include <QUrl>

namespace kelo {

class WebViewBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void loadUrl(const QUrl &url) = 0;
    virtual bool isLoading() const = 0;
};

// The view's own state as its QML reports it.
class QuickWebViewBackend : public WebViewBackend {
    Q_OBJECT
public:
    using WebViewBackend::WebViewBackend;
    void loadUrl(const QUrl &url) override
    {
        m_url = url;
        emit urlRequested(url);
    }
    bool isLoading() const override { return m_loading; }
    void setLoading(bool loading) { m_loading = loading; }
    QUrl url() const { return m_url; }

signals:
    void urlRequested(const QUrl &url);

private:
    QUrl m_url;
    bool m_loading = false;
};

} // namespace kelo
