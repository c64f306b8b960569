// The mood window's song lists: the hidden tag labels, the rebuild of the file list's display
// texts and the tag editor's call-back.

#include "moods/FrmVibrasort.h"

#include "app/ProgramValues.h"
#include "common/TagWalk.h"
#include "playlists/DisplayLine.h"
#include "runtime/ListBox.h"

#include <QLabel>

void FrmVibrasort::fillTagLabels(rt::ListBox& paths)
{
    const QString path = paths.List(paths.ListIndex());
    tagwalk::SongTag tag;
    if (!path.isEmpty())
        tag = tagwalk::readTag(path);
    Label2->setText(tag.title);
    Label3->setText(tag.artist);
    Label4->setText(tag.album);
    Label5->setText(tag.year);
    lblGenderofMusic->setText(tag.genre);
    Label6->setText(tag.comment);
}

void FrmVibrasort::DisplayMP3Information_List2()
{
    fillTagLabels(*List2);
}

void FrmVibrasort::DisplayMP3Information_List3()
{
    fillTagLabels(*List3);
}

void FrmVibrasort::ScanPlaylist()
{
    const int rows = List2->ListCount();
    if (rows == 0)
        return;
    app::MoodWindowState& shared = state();
    shared.SetIndexForList = false;
    List2->setListIndex(-1);

    // Every tag is read once and the texts go in at once; a walk of the selection would cost a
    // click and six label updates per row.
    const QStringList paths = List2->items();
    const std::vector<tagwalk::SongTag> tags = tagwalk::readTags(paths);
    QStringList texts;
    texts.reserve(rows);
    for (qsizetype i = 0; i < paths.size(); ++i)
        texts.append(playlists::tagDisplayLine(paths[i], tags[size_t(i)].title, tags[size_t(i)].artist));
    List4->addItems(texts);
    // The walk ends on the last row, whose tag the labels then hold.
    List2->setListIndex(rows - 1);

    shared.SetIndexForList = true;
    // A row past the end is refused and the last row stays selected.
    List2->setListIndex(shared.CurrentSongIndex);
    List4->setListIndex(List2->ListIndex());
}

void FrmVibrasort::Update_Selected_Song(const QString& NewText, int ListIndexForSong)
{
    if (List2->isVisibleTo(this) || List4->isVisibleTo(this)) {
        List4->setList(ListIndexForSong, NewText);
        DisplayMP3Information_List2();
    } else if (List3->isVisibleTo(this) || List5->isVisibleTo(this)) {
        List5->setList(ListIndexForSong, NewText);
        DisplayMP3Information_List3();
    }
}
