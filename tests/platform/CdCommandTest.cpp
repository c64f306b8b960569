// The CD command strings: the forms the CD player sends are read, everything else is refused,
// and a bounded fuzz run through the device finds no string that slips through or breaks it.

#include "platform/CdCommand.h"
#include "platform/CdCommandInterpreter.h"
#include "support/CdFixtures.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using platform::CdCommand;
using platform::parseCdCommand;
using Kind = platform::CdCommand::Kind;
using namespace testing_support;

namespace {

// Builds an expected value field by field; forms without a track or drive must come back with
// track 0 and a null QChar, since the test compares whole commands with EXPECT_EQ.
CdCommand command(Kind kind, int track = 0, QChar drive = {})
{
    CdCommand c;
    c.kind = kind;
    c.track = track;
    c.drive = drive;
    return c;
}

// Words may be split by any run of spaces or tabs and written in any case. The flags wait, notify
// and shareable may stand anywhere after the device name. The drive letter comes back upper-cased
// (e gives E), and numbers are read as decimals, so "007" gives 7.
TEST(CdCommandTest, ReadsTheFormsTheCdPlayerSends)
{
    const struct {
        const char* text;
        CdCommand expected;
    } cases[] = {
        {"open D:\\ Type cdaudio alias cdr wait shareable", command(Kind::Open, 0, u'D')},
        {"open e:\\ type CDAUDIO alias cdr", command(Kind::Open, 0, u'E')},
        {"  open   z:\\\ttype cdaudio shareable alias   cdr  ", command(Kind::Open, 0, u'Z')},
        {"close cdr", command(Kind::Close)},
        {"CLOSE CDR WAIT", command(Kind::Close)},
        {"set cdr time format tmsf wait", command(Kind::SetTimeFormat)},
        {"set cdr door open", command(Kind::DoorOpen)},
        {"status cdr media present", command(Kind::MediaPresent)},
        {"status cdr mode", command(Kind::Mode)},
        {"capability cdr uses files", command(Kind::UsesFiles)},
        {"CAPABILITY CDR WAIT USES FILES", command(Kind::UsesFiles)},
        {"status cdr number of tracks wait", command(Kind::NumberOfTracks)},
        {"status cdr position", command(Kind::Position)},
        {"status cdr length wait", command(Kind::Length)},
        {"status cdr length track 12", command(Kind::TrackLength, 12)},
        {"status cdr length wait track 3", command(Kind::TrackLength, 3)},
        {"seek cdr to 1", command(Kind::Seek, 1)},
        {"seek cdr to 0", command(Kind::Seek, 0)},  // read; the device refuses it
        {"seek cdr notify to 007", command(Kind::Seek, 7)},
        {"play cdr", command(Kind::Play)},
        {"stop cdr wait", command(Kind::Stop)},
    };
    for (const auto& c : cases) {
        const std::optional<CdCommand> parsed = parseCdCommand(QString::fromLatin1(c.text));
        // ASSERT returns from the test on failure, so the next line never dereferences an empty
        // optional.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

// Refused are missing or extra words, another device or type, a drive that is no letter or has
// other than one backslash, words out of order, signed, hexadecimal or ten-digit numbers, and
// shell text after a valid form.
TEST(CdCommandTest, RefusesEverythingElse)
{
    const char* cases[] = {
        "",
        "   ",
        "close",
        "close cd",
        "close cdr now",
        "open D: Type cdaudio alias cdr",
        "open D:\\\\ Type cdaudio alias cdr",
        "open 1:\\ Type cdaudio alias cdr",
        "open D:\\ Type waveaudio alias cdr",
        "open D:\\ Type cdaudio alias other",
        "open D:\\ Type cdaudio",
        "open D:\\ alias cdr Type cdaudio",
        "set cdr time format msf",
        "set cdr door closed",
        "status cdr",
        "status cdr mode now",
        "capability cdr",
        "capability cdr uses",
        "capability cdr can eject",
        "status cdr uses files",
        "status cdr length track",
        "status cdr length track -1",
        "status cdr length track 1 2",
        "status cdr length track 0x1",
        "status cdr length track 1234567890",
        "seek cdr to",
        "seek cdr to +3",
        "seek cdr to 3:00:00:00",
        "seek cdr to start",
        "play cdr from 1 to 2",
        "wait cdr",
        "play cdr & rm -rf /",
    };
    for (const char* text : cases)
        EXPECT_FALSE(parseCdCommand(QString::fromLatin1(text)).has_value()) << text;
    // Only space and tab separate words: a no-break space or a NUL joins its neighbours into one
    // unknown word, so the whole string must be refused.
    EXPECT_FALSE(parseCdCommand(QStringLiteral("play cdr\u00a0wait")).has_value());
    EXPECT_FALSE(parseCdCommand(QStringLiteral("play") + QChar(0) + QStringLiteral("cdr")).has_value());
}

// An independent reading of the same forms: blanks collapsed, case folded, the three flags
// dropped after the device, then one pattern per form.
bool wellFormed(const QString& text)
{
    // Splits only on runs of spaces and tabs, dropping empty pieces so leading and trailing blanks
    // vanish, then lower-cases each word; toLower follows Unicode, so the Kelvin sign from
    // randomText's alphabet becomes a plain k here.
    QStringList words;
    for (const QString& w : text.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts))
        words << w.toLower();
    QStringList kept;
    for (qsizetype i = 0; i < words.size(); ++i) {
        // The first two words are kept even when they are flag words, so "wait cdr" fails to match
        // rather than shrinking to "cdr"; "stop cdr wait" keeps ["stop", "cdr"] and joins to "stop
        // cdr".
        if (i < 2 || (words[i] != u"wait" && words[i] != u"notify" && words[i] != u"shareable"))
            kept << words[i];
    }
    // Static, so the pattern is built once for the whole fuzz loop; the anchors make the joined
    // words match one form entirely, and 1 to 9 digits refuse "1234567890".
    static const QRegularExpression forms(QStringLiteral(
        "^(open [a-z]:\\\\ type cdaudio alias cdr"
        "|close cdr|play cdr|stop cdr"
        "|set cdr time format tmsf|set cdr door open"
        "|status cdr media present|status cdr mode|capability cdr uses files"
        "|status cdr number of tracks|status cdr position|status cdr length"
        "|status cdr length track [0-9]{1,9}|seek cdr to [0-9]{1,9})$"));
    return forms.match(kept.join(u' ')).hasMatch();
}

// SetUp writes a three-track disc image into a temporary directory and keeps its path in cue_,
// which the device's drive lookup hands out for letter D.
class CdCommandFuzz : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        cue_ = writeCdImage(dir_.path(), threeTrackDisc());
        ASSERT_FALSE(cue_.isEmpty());
    }

    QTemporaryDir dir_;
    QString cue_;
};

// Applies 1 to 4 random edits to a seed form, each near a valid string, so the parser is tested at
// the edge between accepted and refused.
QString mutate(QString text, std::mt19937& random)
{
    static const QString pieces[] = {QStringLiteral(" "),      QStringLiteral("\t"),    QStringLiteral("wait"),
                                     QStringLiteral("notify"), QStringLiteral("cdr"),   QStringLiteral(":"),
                                     QStringLiteral("\\"),     QStringLiteral("9"),     QStringLiteral("99999999999"),
                                     QString(QChar(0)),        QStringLiteral("\u00e9"), QStringLiteral("-"),
                                     QStringLiteral("track"),  QStringLiteral("shareable")};
    // Draws uniformly from 0 to n-1, so n must be at least 1.
    auto pick = [&random](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random)); };
    const int edits = 1 + int(pick(4));
    for (int e = 0; e < edits; ++e) {
        // Ranges over 0 to size inclusive, so inserts and truncation can also fall at the very
        // end.
        const qsizetype at = pick(text.size() + 1);
        // Values 0 to 4 pick insert, delete, overwrite, case change and word swap; 5 falls to the
        // default and truncates.
        switch (pick(6)) {
        case 0:
            text.insert(at, pieces[pick(std::size(pieces))]);
            break;
        case 1:
            if (!text.isEmpty())
                text.remove(pick(text.size()), 1 + pick(4));
            break;
        case 2:
            if (!text.isEmpty())
                text[pick(text.size())] = QChar(char16_t(32 + pick(95)));
            break;
        case 3:
            text = (pick(2) != 0) ? text.toUpper() : text.toLower();
            break;
        case 4: {
            // Splits on single spaces only, so tabs stay inside a word; both indices may coincide,
            // leaving the text as it was.
            QStringList words = text.split(u' ');
            if (words.size() > 1)
                std::swap(words[pick(words.size())], words[pick(words.size())]);
            text = words.join(u' ');
            break;
        }
        default:
            text.truncate(at);
            break;
        }
    }
    return text;
}

// Builds 0 to 48 characters from keyword letters, blanks, digits, signs, two non-ASCII letters and
// NUL; a length of 0 yields the empty string.
QString randomText(std::mt19937& random)
{
    static const QString alphabet = QStringLiteral("opensacdrtuwifmky :\\\t0123456789-+\u00e9\u212a") + QChar(0);
    std::uniform_int_distribution<int> length(0, 48);
    std::uniform_int_distribution<qsizetype> letter(0, alphabet.size() - 1);
    QString text;
    for (int n = length(random); n > 0; --n)
        text += alphabet[letter(random)];
    return text;
}

// Runs the strings through the parser and the device; returns the number of strings tried.
// Every string the independent reading refuses must be refused with an error and no reply.
TEST_F(CdCommandFuzz, NoStringBreaksTheDeviceAndEveryBadOneGetsAnError)
{
    // Both the count and the seed can be set from the environment; each failure message prints the
    // seed, so a run can be repeated exactly.
    const qint64 iterations = qEnvironmentVariableIsSet("TONEQUILL_CD_FUZZ_ITERATIONS")
                                  ? qEnvironmentVariable("TONEQUILL_CD_FUZZ_ITERATIONS").toLongLong()
                                  : 20000;
    const unsigned seed = qEnvironmentVariableIsSet("TONEQUILL_CD_FUZZ_SEED")
                              ? qEnvironmentVariable("TONEQUILL_CD_FUZZ_SEED").toUInt()
                              : 20261214u;
    std::mt19937 random(seed);
    // Letter D maps to the disc image and every other letter to an empty path; each output the
    // device creates shares the one script.
    auto script = std::make_shared<CdSoundScript>();
    platform::CdCommandInterpreter device(
        [this](QChar letter) { return letter == u'D' ? cue_ : QString(); },
        [script] { return std::make_unique<ScriptedCdAudioOutput>(script); });

    const QStringList seeds = {
        QStringLiteral("open D:\\ Type cdaudio alias cdr wait shareable"),
        QStringLiteral("close cdr"),
        QStringLiteral("set cdr time format tmsf wait"),
        QStringLiteral("status cdr media present"),
        QStringLiteral("status cdr mode"),
        QStringLiteral("capability cdr uses files"),
        QStringLiteral("status cdr number of tracks wait"),
        QStringLiteral("status cdr position"),
        QStringLiteral("status cdr length wait"),
        QStringLiteral("status cdr length track 2"),
        QStringLiteral("seek cdr to 3"),
        QStringLiteral("play cdr"),
        QStringLiteral("stop cdr wait"),
        QStringLiteral("set cdr door open"),
    };
    qint64 wellFormedCount = 0;
    for (qint64 i = 0; i < iterations; ++i) {
        // Every third string is random text and the others mutate the seed forms in turn: i = 1
        // mutates "close cdr", i = 3 draws random text.
        const QString text = (i % 3 == 0) ? randomText(random) : mutate(seeds[i % seeds.size()], random);
        const bool expected = wellFormed(text);
        // The parser must agree with the independent reading both ways, accepting exactly the
        // strings it accepts.
        ASSERT_EQ(parseCdCommand(text).has_value(), expected) << "seed " << seed << " string \"" << text.toStdString() << '"';
        // The marker shows whether a refused string still wrote a reply.
        QString reply = QStringLiteral("untouched");
        const int error = device.send(text, &reply);
        // Well-formed strings may still fail on the device (seek to 0, or commands before an
        // open), so only their count is kept.
        if (!expected) {
            ASSERT_EQ(error, platform::cderr::UnrecognizedCommand) << text.toStdString();
            ASSERT_EQ(reply, QStringLiteral("untouched")) << text.toStdString();
        } else {
            ++wellFormedCount;
        }
        // Now and then the device is opened again, so the mutations meet an open disc too.
        if (i % 50 == 0)
            device.send(seeds[0], nullptr);
    }
    std::printf("[ fuzz     ] %lld strings, %lld well formed, seed %u\n", static_cast<long long>(iterations),
                static_cast<long long>(wellFormedCount), seed);
    // Confirms the mutations produce some well-formed strings, so the run tests acceptances as
    // well as refusals.
    EXPECT_GT(wellFormedCount, 0);
}

}  // namespace
