#pragma once
// "Generate HTML Playlist - Tonequill": writes the playing playlist as a small HTML page, one
// numbered line per song with its artist and title, then the number of songs and their total
// play time, and offers to open the page.

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class US_3DWidthLine;

class FrmGenerateHTML : public QDialog {
    Q_OBJECT
public:
    explicit FrmGenerateHTML(QWidget* parent = nullptr);
    ~FrmGenerateHTML() override;

    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;  // "Songs In Playlist:"
    QLabel* Label3 = nullptr;  // the number of entries, counted when the dialog opens
    QLabel* Label2 = nullptr;  // "Total Play Time:"
    QLabel* Label4 = nullptr;  // the total of the last run
    QLabel* Label7 = nullptr;  // "Playlist Name:"
    QLineEdit* Text1 = nullptr;
    US_3DWidthLine* WidthLine3D1 = nullptr;
    QLabel* Label5 = nullptr;  // "Creating Status:"
    QLabel* Label6 = nullptr;  // "I N A C T I V E" / "A C T I V E"
    QCheckBox* Check1 = nullptr;
    QPushButton* Command3 = nullptr;  // "< &Back", never enabled
    QPushButton* Command2 = nullptr;  // "C&reate >"
    QPushButton* Command1 = nullptr;  // "&Close"

    // The summed play time of the last run in whole seconds.
    qint64 TotalTimeCount = 0;

    // Create: the name, the file, the walk, the page, then the viewing question.
    void Command2_Click();

    // One entry line of the page.
    struct Entry {
        QString artist;
        QString title;
    };
    // The page's bytes: Windows-1252 text with CR LF after every line. Every text given is
    // escaped (the name the user typed, tag and path texts); a character the encoding cannot
    // hold becomes a numeric reference.
    static QByteArray page(const QString& name, const QList<Entry>& entries, const QString& count,
                           const QString& time);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

namespace tools {
// Asks whether to view the page just written and opens it in the desktop's browser on Yes.
void View_HTML_Playlist(QWidget* askingWindow, const QString& path);
// The text with & < > " ' written as HTML references.
QString escapeHtml(const QString& text);
}  // namespace tools
