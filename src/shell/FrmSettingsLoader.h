#pragma once
// The splash and the start-up behind it. Form_Load turns a started process into the running
// player in one pass, in a fixed order: the version values and section "Main", the
// single-instance rule, the long-lived windows created hidden, the tray icon, the program's
// folders, the restored playlist, the command line, the stored settings, the current song and
// saved playlist, the windows asked for at start-up, and finally the main window shown and
// playback started when asked. Later code relies on that order and on the state it leaves.
//
// The splash is a white borderless box showing one picture. The labels that pass the version
// values on lie below its visible area and are never seen.

#include <QStringList>
#include <QWidget>

class FrmMainWindow;
class FrmOther;
class FrmPlaylist;
class QLabel;

class FrmSettingsLoader : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 4170;  // twips
    static constexpr int DesignHeight = 2475;
    // The compile date shown with the version information.
    static constexpr const char* CompileDate = "15th January 2004";

    // arguments: the program's command-line arguments without the program itself.
    explicit FrmSettingsLoader(const QStringList& arguments, QWidget* parent = nullptr);
    ~FrmSettingsLoader() override;

    QLabel* Image1 = nullptr;   // the splash picture
    QLabel* Label5 = nullptr;   // version text
    QLabel* Label6 = nullptr;   // build number, read back by the update check
    QLabel* Label7 = nullptr;   // build name
    QLabel* Label11 = nullptr;  // the update check's available version
    QLabel* Label12 = nullptr;  // its available build
    QLabel* Label13 = nullptr;  // its build description

    // The whole start-up. Returns false when the program ends instead (another copy runs and
    // multiple copies are not allowed); the program's end has then been asked for.
    bool Form_Load();
    bool programEnded() const { return ended_; }

    // The long-lived windows made by the start-up (null before it made them).
    FrmMainWindow* mainWindow() const;
    FrmPlaylist* playlistWindow() const;
    FrmOther* otherWindow() const;

    // Destroys the windows that live from start-up to exit, without running any close handler:
    // what the program does once it has ended.
    static void Unload_Long_Lived_Windows();

private:
    // Steps of Form_Load, in their order.
    void setVersionValues();
    void writeMainSection();
    bool anotherInstanceMustEnd();
    void createWindows();
    void prepareWindows();
    void createFolders();
    void selectCurrentSong();
    void selectSavedPlaylist();
    void openWindowsAskedFor();
    void showWindowsAndPlay();

    // The groups of stored settings (FrmSettingsLoaderSettings.cpp).
    void applyValuesAndSound();   // skip time, saved-playlist slots, volume, balance
    void applyWindowPlaces();     // main and playlist window places
    void appendKeyLegends();      // key legends after the menu captions
    void applyOptionSettings();   // the options, in their order
    void registerFileTypes();

    QStringList arguments_;
    bool ended_ = false;
};
