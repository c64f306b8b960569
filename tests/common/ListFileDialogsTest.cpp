// The file dialogs' filters in the dialog's own form.

#include "common/ListFileDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(ListFileDialogs, FiltersTakeTheDialogsForm)
{
    const std::pair<QString, QString> cases[] = {
        {listFileDialogs::PlaylistFilter, "Tonequill Playlist File (*.plf);;All Files (*)"},
        {listFileDialogs::AudioFilter,
         "MP3 File (*.mp3);;MP2 File (*.mp2);;MP1 File (*.mp1);;MIDI Files (*.mid *.rmi *.midi);;"
         "Windows Audio Files (*.wav *.snd *.au *.aif *.aifc *.aiff *.wma);;Other Media Files (*)"},
        // A label without its patterns gets them; the final "|" may be missing.
        {"All Supported Video Files|*.avi;*.wmv|Movie Files|*.mpeg;*.mpg", "All Supported Video Files (*.avi *.wmv);;"
                                                                          "Movie Files (*.mpeg *.mpg)"},
        {"", ""},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(listFileDialogs::toQtFilter(filter), expected) << filter.toStdString();
}

}  // namespace
