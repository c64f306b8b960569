#pragma once
// The main window, the playlist window and the player, with the tag dialogs run by the tests
// instead of a modal loop.

#include "playback/PlaybackFixture.h"
#include "tags/TagEditing.h"

#include <QDialog>
#include <QFile>
#include <functional>

namespace testing_support {

class TagsEnv : public PlaybackEnv {
protected:
    void SetUp() override
    {
        PlaybackEnv::SetUp();
        tags::setModalRunner([this](QDialog& dialog) {
            ++dialogsShown;
            if (onDialog)
                onDialog(dialog);
        });
    }

    void TearDown() override
    {
        tags::setModalRunner({});
        PlaybackEnv::TearDown();
    }

    // The song's last 128 bytes.
    static QByteArray tagBlock(const QString& path)
    {
        const QByteArray bytes = readBytes(path);
        return bytes.size() >= 128 ? bytes.right(128) : QByteArray();
    }

    // Every message shown since the last call, as "title|text".
    QStringList takeMessages()
    {
        QStringList result;
        for (const auto& m : dialogs().messages)
            result << m.title + u'|' + m.text;
        dialogs().messages.clear();
        return result;
    }

    static QString playlistError() { return QStringLiteral("Playlist Error|"); }

    // What a shown dialog does (the test's stand-in for the user); none leaves it as it is.
    std::function<void(QDialog&)> onDialog;
    int dialogsShown = 0;
};

}  // namespace testing_support
