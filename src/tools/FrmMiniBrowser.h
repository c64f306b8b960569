#pragma once
// "Mini-Browser - Tonequill": an address box, Back, Forward, Stop, Refresh and Close buttons and
// the page, shown by the web pane service. It opens on the maker's web site and remembers its
// place; only http, https and file addresses are opened.

#include <QPointer>
#include <QWidget>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;

namespace platform {
class WebPane;
}
namespace rt {
class PictureButton;
}

class FrmMiniBrowser : public QWidget {
    Q_OBJECT
public:
    // The smallest window: the whole button row and some of the page.
    static constexpr int MinimumWidth = 5565;  // twips
    static constexpr int MinimumHeight = 2400;

    explicit FrmMiniBrowser(QWidget* parent = nullptr);
    ~FrmMiniBrowser() override;

    rt::PictureButton* Image1 = nullptr;  // Back
    rt::PictureButton* Image2 = nullptr;  // Forward
    rt::PictureButton* Image3 = nullptr;  // Stop
    rt::PictureButton* Image4 = nullptr;  // Refresh
    rt::PictureButton* Image5 = nullptr;  // Close
    QLineEdit* Text1 = nullptr;           // the address
    QFrame* Shape1 = nullptr;             // the green frame along the edges
    QFrame* Shape2 = nullptr;             // the green bar over the page
    // The page, or, when the engine cannot run, a notice saying so.
    QWidget* brwWebBrowser = nullptr;
    QLabel* lblEngineNotice = nullptr;

    // The pane; null when the engine could not start.
    platform::WebPane* pane() const { return pane_.get(); }

    // Enter in the address box: the typed text read as an address the way a browser's address
    // bar reads it; Esc: the shown page's address back.
    void Text1_Enter();
    void Text1_Escape();
    // Lays the controls out for the inner size.
    void Form_Resize();

    // The opener of the main window's toggle: a new window, shown.
    static QWidget* open();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void showEngineNotice(const QString& reason);

    std::unique_ptr<platform::WebPane> pane_;
    bool unloaded_ = false;
};
