/*
 * Tests which targets DesktopShell::urlFor turns into URLs. An existing local file or directory
 * becomes a file URL, and http, https and mailto addresses keep their text with the scheme and
 * host lower-cased. Relative or missing paths, file, ftp and javascript URLs, addresses without a
 * host or with spaces, and empty text give none. open refuses plain command text.
 */
#include "platform/DesktopShell.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::DesktopShell;

TEST(DesktopShell, OpensOnlyLocalFilesAndWebOrMailAddresses)
{
    QTemporaryDir dir;
    // The space and the '#' in the name check that the URL matches QUrl::fromLocalFile's own
    // encoding, where '#' cannot be read as a fragment.
    const QString song = dir.path() + QStringLiteral("/a b#1.mp3");
    {
        QFile file(song);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    const struct {
        QString target;
        QString url;  // empty: refused
    } cases[] = {
        {song, QUrl::fromLocalFile(song).toString()},
        {dir.path(), QUrl::fromLocalFile(dir.path()).toString()},
        {QStringLiteral("https://example.com/download?x=1"), QStringLiteral("https://example.com/download?x=1")},
        {QStringLiteral("HTTP://Example.com/"), QStringLiteral("http://example.com/")},
        {QStringLiteral("mailto:someone@example.com"), QStringLiteral("mailto:someone@example.com")},
        {QStringLiteral("rm -rf /"), {}},
        {QStringLiteral("javascript:alert(1)"), {}},
        {QStringLiteral("file:///etc/passwd"), {}},
        {QStringLiteral("ftp://example.com/a"), {}},
        {QStringLiteral("http://"), {}},
        {QStringLiteral("http://example.com/a b; rm -rf ~"), {}},
        {QStringLiteral("music/song.mp3"), {}},
        {dir.path() + QStringLiteral("/missing.mp3"), {}},
        {QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const auto url = DesktopShell::urlFor(c.target);
        if (c.url.isEmpty()) {
            EXPECT_FALSE(url.has_value());
        } else {
            ASSERT_TRUE(url.has_value());
            EXPECT_EQ(url->toString(), c.url);
        }
    }
    EXPECT_FALSE(DesktopShell().open(QStringLiteral("rm -rf /")));
}
