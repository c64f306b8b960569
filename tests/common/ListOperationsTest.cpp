// The list operations every list window shares, over a path list and a display list.

#include "common/ListOperations.h"

#include "app/ProgramRandom.h"
#include "runtime/ListBox.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <QSet>

#include <deque>

namespace {

using listops::Direction;

// Fixture holding a path list and a display list, which the operations must keep row for row. It
// also holds the two refusal messages passed to operations that need a selection. Through
// TestEnv's dialogs record, each case can check which message titles were shown.
class ListOperations : public testing_support::TestEnv {
protected:
    // Rows "p0".."p{n-1}" with display texts "t0"..; the given row selected.
    void rows(int n, int selected = -1)
    {
        QStringList p, t;
        for (int i = 0; i < n; ++i) {
            p << QStringLiteral("p%1").arg(i);
            t << QStringLiteral("t%1").arg(i);
        }
        paths.setItems(p);
        texts.setItems(t);
        // Both lists get the same selection, so expectRows can see whether an operation moved them
        // together. -1 leaves nothing selected.
        paths.setListIndex(selected);
        texts.setListIndex(selected);
    }

    // The rows as "p2/t2" pairs, to see that both lists moved together.
    QStringList pairs() const
    {
        QStringList result;
        for (int i = 0; i < paths.ListCount(); ++i)
            result << paths.List(i) + u'/' + texts.List(i);
        // A length mismatch adds a marker entry, so no expected pair list can match once the texts
        // list has lost or gained rows.
        if (texts.ListCount() != paths.ListCount())
            result << QStringLiteral("texts out of step");
        return result;
    }

    // Both lists hold the rows of these numbers, in this order, with the row selected in both.
    void expectRows(const QStringList& numbers, int selected) const
    {
        QStringList expected;
        // Each number k expands to "pk/tk", so "3" gives "p3/t3", the pair rows() built for row 3.
        for (const QString& k : numbers)
            expected << QStringLiteral("p%1/t%1").arg(k);
        EXPECT_EQ(pairs(), expected);
        EXPECT_EQ(paths.ListIndex(), selected);
        EXPECT_EQ(texts.ListIndex(), selected);
    }

    // Titles of the recorded messages, in order. The titles E and N are the third fields of the
    // two refusals, so they mark the empty-list and no-selection refusals.
    QStringList titles() const
    {
        QStringList result;
        for (const auto& m : dialogs().messages)
            result << m.title;
        return result;
    }

    // Each call builds a new ParallelLists, with paths as the leading list and texts as the list
    // kept in step with it.
    listops::ParallelLists lists() { return listops::ParallelLists(paths, {&texts}); }

    // The first message is for an empty list and the second for a list with nothing selected, as
    // the E and N titles in the cases show.
    const listops::Refusals refusals{{QStringLiteral("empty"), QStringLiteral("advice"), QStringLiteral("E")},
                                     {QStringLiteral("none"), QStringLiteral("advice"), QStringLiteral("N")}};
    rt::ListBox paths;
    rt::ListBox texts;
};

// A scripted random source; runs out as a test failure.
listops::RandomSource script(std::deque<double> values)
{
    // The queue is shared through a pointer, so every copy of the returned callable draws from one
    // sequence. Drawing past the end records a failure and returns 0.0, so the shuffle still
    // finishes.
    auto queue = std::make_shared<std::deque<double>>(std::move(values));
    return [queue] {
        if (queue->empty()) {
            ADD_FAILURE() << "more random values drawn than scripted";
            return 0.0;
        }
        const double v = queue->front();
        queue->pop_front();
        return v;
    };
}

// The shuffle steps done literally on a plain list: take row i out, put it back at Int(R x m).
QStringList literalShuffle(QStringList rows, const listops::RandomSource& random)
{
    // m is the last index. With R in [0,1), Int(R*m) lies in 0..m-1, so for five rows (m = 4) a
    // value of 0.9 gives 3.6, truncated to 3.
    const int m = int(rows.size()) - 1;
    for (int i = 0; i < rows.size(); ++i) {
        // The row is taken out before the insert, so the insert index counts within the shortened
        // list. The size is back to n after each step, which keeps the loop bound fixed.
        const QString row = rows.takeAt(i);
        rows.insert(int(random() * m), row);
    }
    return rows;
}

TEST_F(ListOperations, MoveTradesPlacesInBothListsAndTheLoadedRowFollowsByTheWindowsRule)
{
    struct Case {
        const char* name;
        int n, selected;
        Direction direction;
        int loaded;
        bool followNeighbour;
        QStringList after;  // path numbers
        int selectedAfter, loadedAfter;
        QStringList messages;
    };
    // In the case "down, loaded is the neighbour, followed", row 1 moves down past row 2, which is
    // loaded. Following it sets the loaded index to 1, where p2 now sits; keeping it leaves 2,
    // which now holds p1. At either end, or with a single row, nothing moves and no message is
    // shown.
    const Case cases[] = {
        {"down, loaded is the moved row", 5, 2, Direction::Down, 2, true, {"0", "1", "3", "2", "4"}, 3, 3, {}},
        {"up, loaded is the moved row", 5, 2, Direction::Up, 2, true, {"0", "2", "1", "3", "4"}, 1, 1, {}},
        {"down, loaded is the neighbour, followed", 5, 1, Direction::Down, 2, true, {"0", "2", "1", "3", "4"}, 2, 1, {}},
        {"down, loaded is the neighbour, kept", 5, 1, Direction::Down, 2, false, {"0", "2", "1", "3", "4"}, 2, 2, {}},
        {"up, loaded before", 5, 3, Direction::Up, 0, true, {"0", "1", "3", "2", "4"}, 2, 0, {}},
        {"down, loaded after", 5, 1, Direction::Down, 4, true, {"0", "2", "1", "3", "4"}, 2, 4, {}},
        {"down on the last row", 5, 4, Direction::Down, 4, true, {"0", "1", "2", "3", "4"}, 4, 4, {}},
        {"up on the first row", 5, 0, Direction::Up, 0, true, {"0", "1", "2", "3", "4"}, 0, 0, {}},
        {"one row", 1, 0, Direction::Down, 0, true, {"0"}, 0, 0, {}},
        {"no selection", 3, -1, Direction::Down, 1, true, {"0", "1", "2"}, -1, 1, {"N"}},
        {"empty list", 0, -1, Direction::Up, -1, true, {}, -1, -1, {"E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialogs record builds up across the loop, so it is cleared for each case.
        dialogs().messages.clear();
        rows(c.n, c.selected);
        int loaded = c.loaded;

        // The second argument tracks the loaded row: a pointer to its index, which the operation
        // updates, and whether to follow a neighbour swapped with the moved row.
        listops::moveSelected(lists(), c.direction, refusals, {&loaded, c.followNeighbour});

        expectRows(c.after, c.selectedAfter);
        EXPECT_EQ(loaded, c.loadedAfter);
        EXPECT_EQ(titles(), c.messages);
    }
}

TEST_F(ListOperations, RemoveSelectedReselectsTheFollowingRowAndMovesALaterLoadedRowUp)
{
    struct Case {
        const char* name;
        int n, selected, loaded;
        QStringList after;
        int selectedAfter, loadedAfter;
        QStringList messages;
    };
    // The same index is selected again after the removal, or the new last row when the last row
    // went, or nothing when the list is left empty. A loaded index after the removed row drops by
    // one, so removing row 1 with row 3 loaded leaves 2. Removing the loaded row itself leaves its
    // index as it was.
    const Case cases[] = {
        {"before the loaded row", 5, 1, 3, {"0", "2", "3", "4"}, 1, 2, {}},
        {"the loaded row", 5, 3, 3, {"0", "1", "2", "4"}, 3, 3, {}},
        {"after the loaded row", 5, 4, 3, {"0", "1", "2", "3"}, 3, 3, {}},
        {"the last row", 5, 4, -1, {"0", "1", "2", "3"}, 3, -1, {}},
        {"the only row", 1, 0, 0, {}, -1, 0, {}},
        {"no selection", 2, -1, 1, {"0", "1"}, -1, 1, {"N"}},
        {"empty list", 0, -1, -1, {}, -1, -1, {"E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().messages.clear();
        rows(c.n, c.selected);
        int loaded = c.loaded;

        listops::removeSelected(lists(), refusals, {&loaded});

        expectRows(c.after, c.selectedAfter);
        EXPECT_EQ(loaded, c.loadedAfter);
        EXPECT_EQ(titles(), c.messages);
    }
}

TEST_F(ListOperations, RemoveDeadKeepsTheRowsWhoseFileIsThereInOrder)
{
    const QString a = tempPath(QStringLiteral("a.mp3"));
    const QString b = tempPath(QStringLiteral("b.wav"));
    testing_support::writeBytes(a, "x");
    testing_support::writeBytes(b, "x");
    const QString gone = tempPath(QStringLiteral("gone.mp3"));
    const QString hidden = tempPath(QStringLiteral(".hidden.mp3"));
    testing_support::writeBytes(hidden, "x");
    struct Case {
        const char* name;
        QStringList before;
        int loaded;
        QStringList after;
        int loadedAfter;
    };
    // The temp folder itself (tempPath of an empty name) is removed like the hidden file. With
    // {gone, a, gone, b} and row 3 (b) loaded, two rows go before b, so it ends at 1. A dead
    // loaded row gives way to the entry after it. When no rows are left the index becomes 0.
    const Case cases[] = {
        {"loaded row after a dead one", {gone, a, gone, b}, 3, {a, b}, 1},
        {"loaded row dead: the entry that followed", {a, gone, b}, 1, {a, b}, 1},
        {"loaded row before", {a, gone, b}, 0, {a, b}, 0},
        {"hidden files and folders count as gone", {hidden, tempPath(QString()), a}, 2, {a}, 0},
        {"none left", {gone, gone}, 1, {}, 0},
        {"all there", {a, b}, 1, {a, b}, 1},
        {"one row", {a}, 0, {a}, 0},
        {"empty list", {}, -1, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList t;
        for (const QString& p : c.before)
            t << QStringLiteral("text of ") + p;
        paths.setItems(c.before);
        texts.setItems(t);
        // The selection goes on the last row. The cases check only rows, texts and the loaded
        // index, not where the selection ends up.
        paths.setListIndex(c.before.size() - 1);
        int loaded = c.loaded;

        // The refusals argument is left empty here. The returned count must equal the number of
        // rows the case drops.
        const int removed = listops::removeDeadRows(lists(), {}, {&loaded});

        EXPECT_EQ(removed, c.before.size() - c.after.size());
        EXPECT_EQ(paths.items(), c.after);
        QStringList expectedTexts;
        for (const QString& p : c.after)
            expectedTexts << QStringLiteral("text of ") + p;
        EXPECT_EQ(texts.items(), expectedTexts);
        EXPECT_EQ(loaded, c.loadedAfter);
    }
}

TEST_F(ListOperations, RemoveDuplicatesKeepsTheFirstRowOfEachPath)
{
    struct Case {
        const char* name;
        QStringList before;
        int loaded;
        QStringList after;
        int loadedAfter;
    };
    // Paths are compared exactly, so /m/a.MP3 stays next to /m/A.mp3. A loaded repeat moves to the
    // index of its first row. A later loaded row moves up by the number of repeats removed before
    // it, so {x, x, x, y} with row 3 loaded gives 1.
    const Case cases[] = {
        {"letter case makes another file",
         {"/m/A.mp3", "/m/B.mp3", "/m/a.MP3", "/m/C.mp3", "/m/B.mp3"},
         3,
         {"/m/A.mp3", "/m/B.mp3", "/m/a.MP3", "/m/C.mp3"},
         3},
        {"loaded row was a repeat: its first row", {"/x", "/y", "/x"}, 2, {"/x", "/y"}, 0},
        {"loaded row after the repeats", {"/x", "/x", "/x", "/y"}, 3, {"/x", "/y"}, 1},
        {"one row", {"/x"}, 0, {"/x"}, 0},
        {"empty list", {}, -1, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList t;
        for (int i = 0; i < c.before.size(); ++i)
            t << QString::number(i) + c.before[i];
        paths.setItems(c.before);
        texts.setItems(t);
        int loaded = c.loaded;

        listops::removeDuplicateRows(lists(), {&loaded});

        EXPECT_EQ(paths.items(), c.after);
        // ASSERT stops the case before the indexed loop if the two lists differ in length.
        ASSERT_EQ(texts.ListCount(), paths.ListCount());
        for (int i = 0; i < texts.ListCount(); ++i)
            EXPECT_TRUE(texts.List(i).endsWith(paths.List(i))) << texts.List(i).toStdString();
        EXPECT_EQ(loaded, c.loadedAfter);
    }
}

TEST_F(ListOperations, ShuffleFollowsTheStepsWithTheGivenValues)
{
    struct Case {
        const char* name;
        QStringList before;
        std::deque<double> values;
        QStringList after;
    };
    const Case cases[] = {
        // m = 1: every value puts the row taken out at row 0.
        {"two rows always swap", {"a", "b"}, {0.0, 0.999}, {"b", "a"}},
        {"two rows always swap (other values)", {"a", "b"}, {0.7, 0.2}, {"b", "a"}},
        {"one row stays", {"a"}, {0.8}, {"a"}},
        // Rows 3, 0, 2, 1, 0 in turn (m = 4).
        {"five rows", {"A", "B", "C", "D", "E"}, {0.9, 0.1, 0.6, 0.3, 0.0}, {"E", "C", "A", "B", "D"}},
        {"nothing drawn for an empty list", {}, {}, {}},
    };
    // In the five-row case, step one takes A out and puts it at 3 (B C D A E). Then C goes to 0, D
    // back to 2, A to 1 and E to 0, which gives E C A B D.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paths.setItems(c.before);
        listops::shufflePaths(paths, script(c.values));
        EXPECT_EQ(paths.items(), c.after);
    }
}

TEST_F(ListOperations, ShuffleOfALongListMatchesTheLiteralStepsOnTheProgramsGenerator)
{
    QStringList before;
    // Long enough to span many of the blocks the shuffle keeps its rows in.
    for (int i = 0; i < 3000; ++i)
        before << QString::number(i);
    // Seeding with the same value before each run gives the reference steps and shufflePaths the
    // same sequence from the program's generator.
    app::seedRandom(7);
    const QStringList expected = literalShuffle(before, app::nextRandom);
    // The value that follows the 3000 draws is kept, to show that shufflePaths draws exactly one
    // value per row.
    const double nextAfter = app::nextRandom();

    paths.setItems(before);
    texts.setItems(before);
    int loaded = 123;
    app::seedRandom(7);
    // No random source is passed, and the results only match if shufflePaths then draws from the
    // program's generator. The loaded index must follow its row.
    listops::shufflePaths(paths, {}, {&loaded});

    EXPECT_EQ(paths.items(), expected);
    EXPECT_EQ(app::nextRandom(), nextAfter) << "one value drawn per row, no more";
    // Row "123" started at index 123, so the loaded index must now point to wherever that row
    // went.
    EXPECT_EQ(paths.List(loaded), QStringLiteral("123"));
    // 3000 distinct values remain, so no row was lost or doubled.
    EXPECT_EQ(QSet<QString>(expected.begin(), expected.end()).size(), 3000);
}

TEST_F(ListOperations, AnEntryWithALineBreakOrLongerThanAnyPathIsNeverAppended)
{
    // The longest path the system takes is 4095 bytes of UTF-8, whatever the count of characters.
    const QString longest = u'/' + QString(4094, u'a');
    // Each é is two bytes in UTF-8, so 2047 of them and the slash make 4095 bytes in 2048
    // characters.
    const QString accents = u'/' + QString(2047, u'\u00E9');
    // 1023 letters and the slash make 1024 bytes. Each \U0001F3B5 character is four UTF-8 bytes
    // and two UTF-16 units, so 768 of them add 3072, for 4096 bytes.
    QString notes = u'/' + QString(1023, u'x');
    for (int i = 0; i < 768; ++i)
        notes += QStringLiteral("\U0001F3B5");
    ASSERT_EQ(longest.toUtf8().size(), 4095);
    ASSERT_EQ(accents.toUtf8().size(), 4095);
    ASSERT_EQ(notes.toUtf8().size(), 4096);
    // chopped(2) drops one four-byte character, leaving notes at 4092 bytes. One more letter on
    // longest or accents reaches 4096 bytes and is refused.
    const QStringList addable = {"/m/x.mp3", longest, accents, notes.chopped(2)};
    const QStringList refused = {"/m/two\nlines.mp3", "/m/cr\r.mp3", longest + u'a', accents + u'a', notes};
    for (const QString& entry : addable)
        EXPECT_TRUE(listops::isAddableEntry(entry)) << entry.size();
    for (const QString& entry : refused)
        EXPECT_FALSE(listops::isAddableEntry(entry)) << entry.size();

    rows(1);
    // appendRows skips refused entries and returns how many it added: only the two plain paths out
    // of five.
    EXPECT_EQ(listops::appendRows(paths, {"/m/x.mp3", "/m/two\nlines.mp3", "/m/cr\r.mp3", longest + u'a', "/m/y.mp3"}), 2);
    EXPECT_EQ(paths.items(), (QStringList{"p0", "/m/x.mp3", "/m/y.mp3"}));

    rows(1);
    // appendRow refuses a line break in either the path or the display text, as well as too long a
    // path, and leaves both lists as they were.
    EXPECT_FALSE(listops::appendRow(lists(), QStringLiteral("/m/a\n.mp3"), QStringLiteral("t")));
    EXPECT_FALSE(listops::appendRow(lists(), QStringLiteral("/m/a.mp3"), QStringLiteral("two\r\nlines")));
    EXPECT_FALSE(listops::appendRow(lists(), accents + u'a', QStringLiteral("t")));
    EXPECT_TRUE(listops::appendRow(lists(), QStringLiteral("/m/a.mp3"), QStringLiteral("A")));
    EXPECT_EQ(pairs(), (QStringList{"p0/t0", "/m/a.mp3/A"}));
}

TEST_F(ListOperations, CopyAndPasteOfOnePath)
{
    const listops::Message nothing{QStringLiteral("nothing"), QStringLiteral("advice"), QStringLiteral("P")};
    rows(0);
    // copySelected returns no value, showing E for an empty list and N when nothing is selected.
    EXPECT_FALSE(listops::copySelected(lists(), refusals));
    rows(3);
    EXPECT_FALSE(listops::copySelected(lists(), refusals));
    // Pasting an empty string is refused with the given message, P.
    EXPECT_FALSE(listops::pastePath(paths, QString(), nothing));
    EXPECT_EQ(titles(), (QStringList{"E", "N", "P"}));

    paths.setListIndex(1);
    const std::optional<QString> copied = listops::copySelected(lists(), refusals);
    ASSERT_TRUE(copied);
    EXPECT_EQ(*copied, QStringLiteral("p1"));
    // The same path twice; the selection stays where it was.
    EXPECT_TRUE(listops::pastePath(paths, *copied, nothing));
    EXPECT_TRUE(listops::pastePath(paths, *copied, nothing));
    // Each paste adds the path at the end of the list.
    EXPECT_EQ(paths.items(), (QStringList{"p0", "p1", "p2", "p1", "p1"}));
    EXPECT_EQ(paths.ListIndex(), 1);
}

TEST_F(ListOperations, FontSizeStepsBetweenSixAndThirtyAndTheOthersFollow)
{
    rt::ListBox third;
    const listops::Message limit{QStringLiteral("limit"), QStringLiteral("advice"), QStringLiteral("F")};
    struct Case {
        double size;
        int step;
        std::optional<double> after;
    };
    // Sizes step by one within 6..30. A step that would leave the range returns no value, shows F
    // and leaves every list's size as it was: 30 +1, 6 -1, and 5 -1 from a size already below the
    // range.
    const Case cases[] = {{8, +1, 9}, {8, -1, 7}, {29, +1, 30}, {30, +1, {}}, {7, -1, 6}, {6, -1, {}}, {5, -1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " step " << c.step);
        dialogs().messages.clear();
        for (rt::ListBox* list : {&paths, &texts, &third})
            list->setFontSize(c.size);

        const std::optional<double> result = listops::stepFontSize({&paths, &texts, &third}, c.step, limit);

        EXPECT_EQ(result, c.after);
        const double expected = c.after.value_or(c.size);
        EXPECT_EQ(paths.fontSize(), expected);
        EXPECT_EQ(texts.fontSize(), expected);
        EXPECT_EQ(third.fontSize(), expected);
        EXPECT_EQ(titles(), c.after ? QStringList{} : QStringList{"F"});
    }
}

TEST_F(ListOperations, ClearEmptiesEveryList)
{
    rows(4, 2);
    listops::clearAll(lists());
    EXPECT_EQ(paths.ListCount(), 0);
    EXPECT_EQ(texts.ListCount(), 0);
    EXPECT_EQ(paths.ListIndex(), -1);
}

}  // namespace
