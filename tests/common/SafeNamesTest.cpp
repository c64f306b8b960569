// Names made from tag text and typed folder names stay one name inside their folder.

#include "common/SafeNames.h"

#include <gtest/gtest.h>

namespace {

using safenames::Use;

// One table row: the input text, the use it is meant for, and the expected name, or nullopt when
// the text is refused.
struct NameCase {
    QString text;
    Use use;
    std::optional<QString> expected;
};

TEST(SafeNames, TagTextBecomesOneNameOrIsRefused)
{
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    const NameCase cases[] = {
        {QStringLiteral("AC/DC"), Use::Folder, QStringLiteral("AC_DC")},
        {QStringLiteral("../../x"), Use::Folder, QStringLiteral(".._.._x")},
        {nul, Use::Folder, QStringLiteral("a_b")},
        {QStringLiteral("a\\b:c*?"), Use::Folder, QStringLiteral("a\\b:c*?")},
        {QStringLiteral("a\\b<c>d:e\"f|g?h*i"), Use::Playlist, QStringLiteral("a_b_c_d_e_f_g_h_i")},
        {QStringLiteral("tab\there\x01"), Use::Playlist, QStringLiteral("tab_here_")},
        {QStringLiteral("Sigur R\u00f3s"), Use::Playlist, QStringLiteral("Sigur R\u00f3s")},
        {QStringLiteral("."), Use::Playlist, std::nullopt},
        {QStringLiteral(".."), Use::Folder, std::nullopt},
        {QString(), Use::Folder, std::nullopt},
        {QStringLiteral("..."), Use::Folder, QStringLiteral("...")},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(safenames::nameFromText(c.text, c.use), c.expected) << c.text.toStdString();
}

TEST(SafeNames, TypedFolderNamesMustBeOneFolder)
{
    // Text made only of spaces is refused, while " spaced " below is accepted, so spaces at the
    // ends are allowed as long as something else is there.
    for (const char* bad : {"", "   ", ".", "..", "a/b", "/abs", "../up"})
        EXPECT_FALSE(safenames::isUsableFolderName(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(safenames::isUsableFolderName(QStringLiteral("a") + QChar(0)));
    for (const char* good : {"Music", " spaced ", "...", "a.b", "AC_DC"})
        EXPECT_TRUE(safenames::isUsableFolderName(QString::fromLatin1(good))) << good;
}

TEST(SafeNames, ClashesWithinOneRunAreNumbered)
{
    // The set fills up across calls: each name that is returned is added, so the next clash with
    // it gets the next number.
    QSet<QString> taken;
    EXPECT_EQ(safenames::uniqueName(QStringLiteral("AC_DC"), taken), QStringLiteral("AC_DC"));
    // The first clash is numbered from 2 and the one after from 3.
    EXPECT_EQ(safenames::uniqueName(QStringLiteral("AC_DC"), taken), QStringLiteral("AC_DC (2)"));
    EXPECT_EQ(safenames::uniqueName(QStringLiteral("AC_DC"), taken), QStringLiteral("AC_DC (3)"));
    // The file system tells case apart, so these do not clash.
    EXPECT_EQ(safenames::uniqueName(QStringLiteral("ac_dc"), taken), QStringLiteral("ac_dc"));
}

}  // namespace
