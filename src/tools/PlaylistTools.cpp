/*
 * Finds the main and playlist windows through the window registry and gives the playlist tools
 * their shared pieces. Walks over a list read its rows in one go, run the work on each path, and
 * then leave the selection where a row-by-row walk would. Play-time sums come from a replaceable
 * duration source or from the shared tag cache. A busy state locks a dialog's controls for as long
 * as the object lives, and builders place dialog controls in twips. walkPlaylistPaths must call
 * beginWalk before the work and endWalk after it, because only endWalk switches the labels and the
 * list coupling back on.
 */
#include "tools/PlaylistTools.h"

#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/modCodingPlatform.h"
#include "common/TagCache.h"
#include "runtime/Conversions.h"
#include "runtime/DialogControls.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "runtime/MessageText.h"
#include "runtime/Twips.h"
#include "shell/FrmMainWindow.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <cmath>
#include <limits>

namespace tools {

FrmMainWindow* mainWindow()
{
    return app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
}

FrmPlaylist* playlistWindow()
{
    return app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
}

// Gives empty SongLabels when the playlist window is missing or nothing is selected (ListIndex
// below zero); otherwise gives the labels of the selected row's path.
playlists::SongLabels selectedSongLabels()
{
    const FrmPlaylist* playlist = playlistWindow();
    if (!playlist || playlist->lstFilenames->ListIndex() < 0)
        return {};
    return playlists::songLabels(playlist->lstFilenames->List(playlist->lstFilenames->ListIndex()));
}

namespace {

// The same four labels are hidden by beginWalk and shown by endWalk, so both touch one set.
std::array<QLabel*, 4> tagLabels(FrmMainWindow& main)
{
    return {main.Label2, main.Label3, main.Label4, main.Label5};
}

// Steps 1 to 3: nothing selected, the lists apart, the labels hidden.
void beginWalk(FrmMainWindow& main, FrmPlaylist& playlist)
{
    // The selection goes to -1 before the flag is cleared, so no row stays selected while the work
    // runs.
    playlist.lstFilenames->setListIndex(-1);
    main.SetIndexForList = false;
    for (QLabel* label : tagLabels(main))
        label->hide();
}

// The labels shown again, the lists together again, and the selection back on the loaded song
// in both lists (the path list stays on its last row when that row does not exist).
void endWalk(FrmMainWindow& main, FrmPlaylist& playlist, Reselect reselect)
{
    rt::ListBox& paths = *playlist.lstFilenames;
    rt::ListBox& names = *playlist.lstID3SongNames;
    auto showLabels = [&main] {
        for (QLabel* label : tagLabels(main))
            label->show();
        main.SetIndexForList = true;
    };
    // With AfterLabels the flag is already back on when the selection moves; with BeforeLabels
    // both setListIndex calls run while it is still off.
    if (reselect == Reselect::AfterLabels)
        showLabels();
    paths.setListIndex(main.CurrentSongIndex);
    // Reads the index the path list actually took rather than CurrentSongIndex, so the display
    // list lands on the same row as the path list.
    names.setListIndex(paths.ListIndex());
    if (reselect == Reselect::BeforeLabels)
        showLabels();
}

// A function-local static shared by songSeconds and setDurationSource; an empty function means no
// test source has been set.
DurationSource& durationSource()
{
    static DurationSource source;
    return source;
}

double cleanSeconds(double seconds)
{
    // NaN, infinities, zero and negatives all give 0.0; for example -3.0 gives 0.0 and 2.5 stays
    // 2.5.
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

}  // namespace

void walkPlaylistPaths(FrmMainWindow& main, FrmPlaylist& playlist, const EntryWork& work, Reselect reselect,
                       const RowsWork& first)
{
    beginWalk(main, playlist);
    rt::ListBox& paths = *playlist.lstFilenames;
    // The rows are copied once, so work that changes the list does not change which paths are
    // visited.
    const QStringList rows = paths.items();
    if (first)
        first(rows);
    for (qsizetype row = 0; row < rows.size(); ++row)
        work(int(row), rows[row]);
    // A row-by-row walk ends on the last row, whose tag the labels then hold.
    paths.setListIndex(int(rows.size()) - 1);
    endWalk(main, playlist, reselect);
}

void walkSongList(rt::ListBox& list, const EntryWork& work, const std::function<void(bool)>& followRows,
                  const RowsWork& first)
{
    // Switched off before the deselection, so the owner's other lists react neither to the -1 nor
    // to the final row; it comes back on only after the list is left there.
    if (followRows)
        followRows(false);
    list.setListIndex(-1);
    const QStringList rows = list.items();
    if (first)
        first(rows);
    for (qsizetype row = 0; row < rows.size(); ++row)
        work(int(row), rows[row]);
    // On an empty list this sets -1, the same as no selection.
    list.setListIndex(int(rows.size()) - 1);
    if (followRows)
        followRows(true);
}

std::vector<double> songSeconds(const QStringList& paths)
{
    const DurationSource& source = durationSource();
    // With no test source, the tag cache measures the whole list in one call; otherwise each path
    // goes through the source in order.
    if (!source)
        return tagcache::shared().seconds(paths);
    std::vector<double> times;
    times.reserve(size_t(paths.size()));
    for (const QString& path : paths)
        times.push_back(source(path));
    return times;
}

void setDurationSource(DurationSource source)
{
    durationSource() = std::move(source);
}

qint64 addToRoundedSum(qint64 total, double seconds)
{
    // Adds before rounding, so the total carries the fraction; under the default
    // round-half-to-even mode, a total of 4 plus 0.5 gives 4.5, which becomes 4.
    return qint64(std::nearbyint(double(total) + cleanSeconds(seconds)));
}

qint64 addRoundedSong(qint64 total, double seconds)
{
    // Rounds the song alone and then adds it whole: 0.5 adds 0 and 1.5 adds 2.
    return total + qint64(std::nearbyint(cleanSeconds(seconds)));
}

QString formatTotal(qint64 seconds)
{
    constexpr qint64 most = std::numeric_limits<int>::max();
    // Clamped to the range 0 to int max before the int cast, so a negative sum shows as 0 and a
    // sum too large for int shows as int max instead of wrapping.
    return modCodingPlatform::Format_Play_Time(int(seconds < 0 ? 0 : (seconds > most ? most : seconds)));
}

bool tagMatches(const QString& field, const QString& typed)
{
    // Both sides are lower-cased the same way; empty typed text matches only an empty field.
    return field.toLower() == typed.toLower();
}

// Held as QPointer, so the destructor skips any control that has already been destroyed.
BusyState::BusyState(QPushButton& action, QPushButton& close, QLabel& status, QLineEdit* text)
    : action_(&action), close_(&close), status_(&status), text_(text)
{
    action.setEnabled(false);
    action.setDefault(false);
    close.setEnabled(false);
    status.setText(Active);
    if (text) {
        text->setEnabled(false);
        QPalette palette = text->palette();
        // The base takes the application's button colour, so the disabled box looks like the
        // button face.
        palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
        text->setPalette(palette);
    }
    // Pushes one override cursor; the destructor's restoreOverrideCursor pops it, so nested busy
    // states unwind in order.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyState::~BusyState()
{
    QApplication::restoreOverrideCursor();
    if (action_) {
        action_->setEnabled(true);
        // Undoes the constructor's setDefault(false), so Enter presses the action button again.
        action_->setDefault(true);
    }
    if (close_)
        close_->setEnabled(true);
    if (status_)
        status_->setText(Inactive);
    if (text_) {
        text_->setEnabled(true);
        modCodingPlatform::Clear_Text_Highlight(*text_);
    }
}

void setUpDialog(QDialog& dialog, const QString& name, const QString& caption, double width, double height)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    rt::setDialogFont(dialog);
    // The size is converted from twips; setFixedSize prevents resizing.
    dialog.setFixedSize(rt::twipsSize(width, height));
}

DialogButtons dialogButtons(QDialog& dialog, const QString& action, double backLeft, double actionLeft,
                            double closeLeft, double top)
{
    DialogButtons buttons{
        rt::makeButton(&dialog, QStringLiteral("Command3"), QStringLiteral("< &Back"), backLeft, top, 1095),
        rt::makeButton(&dialog, QStringLiteral("Command2"), action, actionLeft, top, 1095),
        rt::makeButton(&dialog, QStringLiteral("Command1"), QStringLiteral("&Close"), closeLeft, top, 1095),
    };
    buttons.Command3->setEnabled(false);
    buttons.Command2->setDefault(true);
    // Close rejects the dialog, so the dialog ends with the Rejected result.
    QObject::connect(buttons.Command1, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}

QLineEdit* dialogTextBox(QWidget* parent, double left, double top, double width)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Text1"));
    QFont font = box->font();
    font.setBold(false);
    box->setFont(font);
    box->setGeometry(rt::twipsRect(left, top, width, 315));
    modCodingPlatform::Select_All_Text_On_Focus(*box);
    return box;
}

bool holdEscapeWhileBusy(QKeyEvent& event, const QPushButton& action)
{
    // Returns false for any other key, and for Esc while the action button is enabled; true means
    // the event was accepted and the caller should go no further.
    if (rt::keyCode(event) != rt::key::Escape || action.isEnabled())
        return false;
    event.accept();
    return true;
}

QLabel* hiddenLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->hide();
    return label;
}

rt::ListBox* dialogList(QWidget* parent, const QString& name, double left, double top, double width, double height)
{
    auto* list = new rt::ListBox(parent);
    list->setObjectName(name);
    list->setGeometry(rt::twipsRect(left, top, width, height));
    return list;
}

QLabel* dialogLabel(QWidget* parent, const QString& name, const QString& text, double left, double top, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->move(rt::twipsPoint(left, top));
    label->adjustSize();
    return label;
}

QGroupBox* dialogFrame(QWidget* parent, const QString& caption, double left, double top, double width, double height)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QStringLiteral("Frame1"));
    QFont font = frame->font();
    font.setBold(true);
    frame->setFont(font);
    frame->setGeometry(rt::twipsRect(left, top, width, height));
    return frame;
}

FrmPlaylist* playlistWithSongs(QWidget* parent)
{
    FrmPlaylist* playlist = playlistWindow();
    // A missing window and an empty path list all get the same EmptyList refusal.
    if (!playlist || !mainWindow() || playlist->lstFilenames->ListCount() == 0) {
        exclaim(parent, msg::EmptyList, msg::NotPerformed, msg::PlaylistError);
        return nullptr;
    }
    return playlist;
}

bool playlistEntrySelected(QWidget* parent)
{
    FrmPlaylist* playlist = playlistWithSongs(parent);
    if (!playlist)
        return false;
    // Reached only with a non-empty playlist, so a missing selection gets its own NoSelection
    // message.
    if (playlist->lstFilenames->ListIndex() < 0) {
        exclaim(parent, msg::NoSelection, msg::SelectFirst, msg::PlaylistError);
        return false;
    }
    return true;
}

}  // namespace tools

