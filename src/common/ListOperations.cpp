/*
 * Implements the list commands over a path list and its parallel lists. Each command takes a
 * ParallelLists view, the window's messages and an optional pointer to the loaded row. Single-row
 * commands start with selectedOrRefuse, which shows the empty or no-selection refusal and returns
 * -1. The bulk removals build a keptAs vector and pass it to keepRows, which rewrites the path
 * list and every in-step list with setItems in one go. A parallel list takes part in row-wise
 * steps only when inStep, called before the change, finds its count equal to the path list's.
 */
#include "common/ListOperations.h"

#include "app/ProgramRandom.h"
#include "app/Services.h"
#include "app/VideoPlayerState.h"
#include "app/WindowRegistry.h"
#include "platform/DeferredLinePrinter.h"
#include "platform/MediaControl.h"
#include "shell/FrmMainWindow.h"
#include "common/ListFile.h"
#include "common/TagCache.h"
#include "common/modCodingPlatform.h"
#include "runtime/ListBox.h"
#include "runtime/MessageText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace listops {

ParallelLists::ParallelLists(rt::ListBox& paths, std::initializer_list<rt::ListBox*> parallel)
    : paths_(&paths)
{
    // Null pointers are dropped here, so the later loops over parallel() can use each list without
    // checking it.
    for (rt::ListBox* list : parallel) {
        if (list)
            parallel_.push_back(list);
    }
}

int ParallelLists::count() const
{
    return paths_->ListCount();
}

int ParallelLists::selected() const
{
    return paths_->ListIndex();
}

void showRefusal(const Message& message, QWidget* parent)
{
    app::dialogs().message(parent, rt::messageText(message.problem, message.advice),
                           platform::Icon::Exclamation, platform::Buttons::Ok, message.title);
}

namespace {

// The shared checks of the commands on the selected row; the selected row, or -1 after a refusal.
int selectedOrRefuse(const ParallelLists& lists, const Refusals& refusals, QWidget* parent)
{
    // The empty check comes first, so an empty list shows its own message instead of the
    // no-selection one.
    if (lists.count() == 0) {
        showRefusal(refusals.empty, parent);
        return -1;
    }
    const int row = lists.selected();
    if (row < 0) {
        showRefusal(refusals.noSelection, parent);
        return -1;
    }
    return row;
}

// The parallel lists that stand on the same rows as the path list (taken before a change).
std::vector<rt::ListBox*> inStep(const ParallelLists& lists)
{
    // Must be called before any list changes; once the path list has gained or lost a row, no
    // count would match.
    std::vector<rt::ListBox*> result;
    for (rt::ListBox* list : lists.parallel()) {
        if (list->ListCount() == lists.count())
            result.push_back(list);
    }
    return result;
}

// Keeps the rows marked in keep, in every list standing on the path list's rows, in one go.
// keptAs[i] is the kept row whose path stands for row i (itself when kept).
int keepRows(const ParallelLists& lists, const std::vector<int>& keptAs, LoadedRow loaded)
{
    const std::vector<rt::ListBox*> others = inStep(lists);
    const QStringList paths = lists.paths().items();
    const size_t n = size_t(paths.size());
    // New row of each kept row; for a removed one, the row of the next kept entry.
    std::vector<int> newRow(n);
    int kept = 0;
    // Example: keptAs {0, -1, 2, 0}, where row 3 repeats row 0. newRow is {0, 1, 1, 2}, kept ends
    // at 2 and removed at 2.
    for (size_t i = 0; i < n; ++i) {
        newRow[i] = kept;
        if (keptAs[i] == int(i))
            ++kept;
    }
    const int removed = int(n) - kept;
    // With nothing to remove, the lists are left untouched, selection included.
    if (removed == 0)
        return 0;
    // -1 marks a removed row and a smaller index marks a repeat; both are left out, and only rows
    // pointing at themselves stay.
    auto filter = [&keptAs, n](const QStringList& rows) {
        QStringList result;
        result.reserve(rows.size());
        for (size_t i = 0; i < n; ++i) {
            if (keptAs[i] == int(i))
                result.append(rows[qsizetype(i)]);
        }
        return result;
    };
    lists.paths().setItems(filter(paths));
    for (rt::ListBox* list : others)
        list->setItems(filter(list->items()));
    // In the example above, a loaded row 3 (a repeat of row 0) becomes newRow[0] = 0. A loaded row
    // 1 (removed) becomes newRow[1] = 1, the row that old row 2 now holds.
    if (loaded.row && *loaded.row >= 0 && size_t(*loaded.row) < n) {
        const int at = *loaded.row;
        *loaded.row = keptAs[size_t(at)] >= 0 ? newRow[size_t(keptAs[size_t(at)])] : newRow[size_t(at)];
    }
    return removed;
}

}  // namespace

bool isAddableEntry(const QString& entry)
{
    // Carriage returns are checked as well as line feeds, since either one could split the entry
    // once it is written to a file.
    return !entry.contains(u'\n') && !entry.contains(u'\r') && listfile::fitsInALine(entry);
}

int appendRows(rt::ListBox& list, const QStringList& entries)
{
    QStringList addable;
    addable.reserve(entries.size());
    for (const QString& entry : entries) {
        if (isAddableEntry(entry))
            addable.append(entry);
    }
    if (!addable.isEmpty())
        list.addItems(addable);
    return int(addable.size());
}

bool appendRow(const ParallelLists& lists, const QString& path, const QString& text)
{
    // Both values are checked before any list changes, so a refusal never leaves the path list one
    // row ahead of the others.
    if (!isAddableEntry(path) || !isAddableEntry(text))
        return false;
    lists.paths().AddItem(path);
    // The text goes to every parallel list, not only the in-step ones.
    for (rt::ListBox* list : lists.parallel())
        list->AddItem(text);
    return true;
}

bool moveSelected(const ParallelLists& lists, Direction direction, const Refusals& refusals,
                  LoadedRow loaded, QWidget* parent)
{
    const int i = selectedOrRefuse(lists, refusals, parent);
    if (i < 0)
        return false;
    const int n = lists.count();
    const bool down = direction == Direction::Down;
    // A move past either end returns false without a message.
    if ((down && i == n - 1) || (!down && i == 0))
        return false;

    const int target = down ? i + 1 : i - 1;
    // The loaded row is updated before the lists change, using the indexes as they stand now.
    if (loaded.row) {
        if (*loaded.row == i)
            *loaded.row = target;
        else if (loaded.followNeighbour && *loaded.row == target)
            *loaded.row = i;
    }

    // A copy goes beyond the neighbour, then the old row goes: the neighbour takes the old place.
    const int insertAt = down ? i + 2 : i - 1;
    const int removeAt = down ? i : i + 1;
    std::vector<rt::ListBox*> all{&lists.paths()};
    for (rt::ListBox* list : inStep(lists))
        all.push_back(list);
    for (rt::ListBox* list : all)
        list->AddItem(list->List(i), insertAt);
    for (rt::ListBox* list : all)
        list->RemoveItem(removeAt);
    for (rt::ListBox* list : all)
        list->setListIndex(target);
    return true;
}

bool removeSelected(const ParallelLists& lists, const Refusals& refusals, LoadedRow loaded,
                    QWidget* parent)
{
    const int i = selectedOrRefuse(lists, refusals, parent);
    if (i < 0)
        return false;
    // A loaded row equal to i is left as it is; after the removal that index holds the entry that
    // followed.
    if (loaded.row && i < *loaded.row)
        --*loaded.row;

    // Taken before the removal, while the parallel counts can still match the path list.
    const std::vector<rt::ListBox*> others = inStep(lists);
    // Both lists on the same row first, so that each removes the same entry.
    for (rt::ListBox* list : others)
        list->setListIndex(i);
    lists.paths().RemoveItem(i);
    for (rt::ListBox* list : others)
        list->RemoveItem(i);

    // The entry that followed the removed one, or the new last one.
    const int next = i < lists.count() ? i : i - 1;
    lists.paths().setListIndex(next);
    for (rt::ListBox* list : others)
        list->setListIndex(next);
    return true;
}

namespace {

// The same path ignoring case, or the same file once links and relative parts are resolved.
bool sameFile(const QString& path, const QString& loaded)
{
    // An empty name on either side never matches, so a player with nothing loaded never blocks a
    // delete.
    if (path.isEmpty() || loaded.isEmpty())
        return false;
    if (path.compare(loaded, Qt::CaseInsensitive) == 0)
        return true;
    // canonicalFilePath is empty for a file that does not exist, so a missing file can match only
    // by the case-insensitive text compare above.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(loaded).canonicalFilePath();
}

}  // namespace

bool isLoadedInAPlayer(const QString& path)
{
    auto loads = [&path](const platform::MediaControl* player) { return player && sameFile(path, player->fileName()); };
    // Checks the App_Player1 control of the registered FrmMainWindow when that window is found,
    // then the file name returned by app::videoPlayerFile.
    if (auto* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow")); main && loads(main->App_Player1))
        return true;
    // A closed video window has nothing loaded.
    return sameFile(path, app::videoPlayerFile());
}

bool deleteSelectedFile(const ParallelLists& lists, const DeleteTexts& texts, LoadedRow loaded, QWidget* parent)
{
    const int row = selectedOrRefuse(lists, texts.refusals, parent);
    if (row < 0)
        return false;
    const QString path = lists.paths().List(row);
    if (isLoadedInAPlayer(path)) {
        showRefusal(texts.inUse, parent);
        return false;
    }
    const QString question = QStringLiteral("You are about to physically delete the file from your computer:\r\n")
        + path + QStringLiteral("\r\n\r\nAre you sure that you want to physically delete this file from your comptuer?\r\n");
    if (app::dialogs().message(parent, question, platform::Icon::Exclamation, platform::Buttons::YesNo, texts.question)
        != platform::Answer::Yes)
        return false;
    const QFileInfo file(path);
    // A dangling link reports exists() as false, so isSymLink is also tested to remove the link
    // itself. When neither is there, no removal is tried and the row still goes.
    if ((file.exists() || file.isSymLink()) && !QFile::remove(path)) {
        showRefusal(texts.notDeleted, parent);
        return false;
    }
    // The tag cache entry is dropped only once the file is gone or was already missing.
    tagcache::shared().forget(path);
    // This repeats the selection checks, which pass because nothing changed since the first check.
    return removeSelected(lists, texts.refusals, loaded, parent);
}

int removeDeadRows(const ParallelLists& lists, const FileCheck& exists, LoadedRow loaded)
{
    const FileCheck& check = exists ? exists : FileCheck(modCodingPlatform::File_Exists);
    const QStringList paths = lists.paths().items();
    std::vector<int> keptAs(size_t(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i)
        keptAs[size_t(i)] = check(paths[i]) ? int(i) : -1;
    return keepRows(lists, keptAs, loaded);
}

int removeDuplicateRows(const ParallelLists& lists, LoadedRow loaded)
{
    const QStringList paths = lists.paths().items();
    // Each path met, with the row that keeps it.
    QHash<QString, int> met;
    met.reserve(paths.size());
    std::vector<int> keptAs(size_t(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // Exact string compare: the first row of a path keeps it, and later rows point keptAs at
        // that first row.
        const auto found = met.constFind(paths[i]);
        if (found == met.cend()) {
            met.insert(paths[i], int(i));
            keptAs[size_t(i)] = int(i);
        } else {
            keptAs[size_t(i)] = *found;
        }
    }
    return keepRows(lists, keptAs, loaded);
}

namespace {

// The rows in short blocks, so that taking a row out and putting it back elsewhere moves a few
// hundred numbers instead of every row behind it.
class RowBlocks {
public:
    explicit RowBlocks(int n)
    {
        // Example: n = 1100 gives blocks of 512, 512 and 76 values, each reserving room to grow to
        // 1024.
        for (int first = 0; first < n; first += BlockSize) {
            std::vector<int> block;
            block.reserve(2 * BlockSize);
            for (int v = first; v < std::min(n, first + BlockSize); ++v)
                block.push_back(v);
            blocks_.push_back(std::move(block));
        }
    }

    int takeAt(int pos)
    {
        auto [b, offset] = locate(pos);
        std::vector<int>& block = blocks_[b];
        const int value = block[offset];
        block.erase(block.begin() + offset);
        // Empty blocks are erased, so locate only meets an empty block list, which insertAt
        // handles first.
        if (block.empty())
            blocks_.erase(blocks_.begin() + std::ptrdiff_t(b));
        return value;
    }

    void insertAt(int pos, int value)
    {
        if (blocks_.empty()) {
            blocks_.push_back({value});
            return;
        }
        auto [b, offset] = locate(pos);
        std::vector<int>& block = blocks_[b];
        block.insert(block.begin() + offset, value);
        // A block that reaches 1024 values is split, leaving the first 512 and moving the rest
        // into a new block right after it.
        if (block.size() >= size_t(2 * BlockSize)) {
            std::vector<int> tail(block.begin() + BlockSize, block.end());
            block.resize(BlockSize);
            blocks_.insert(blocks_.begin() + std::ptrdiff_t(b) + 1, std::move(tail));
        }
    }

    std::vector<int> order() const
    {
        std::vector<int> result;
        for (const std::vector<int>& block : blocks_)
            result.insert(result.end(), block.begin(), block.end());
        return result;
    }

private:
    static constexpr int BlockSize = 512;
    std::vector<std::vector<int>> blocks_;

    // The block holding position pos and the offset in it; the end of the last block for the
    // position just past the last row.
    std::pair<size_t, size_t> locate(int pos) const
    {
        size_t b = 0;
        // The walk stops at the last block, so a position equal to the total row count lands at
        // that block's end and insertAt appends.
        while (b + 1 < blocks_.size() && pos >= int(blocks_[b].size())) {
            pos -= int(blocks_[b].size());
            ++b;
        }
        return {b, size_t(pos)};
    }
};

}  // namespace

std::vector<int> shuffleOrder(int n, const RandomSource& random)
{
    const RandomSource& next = random ? random : RandomSource(app::nextRandom);
    if (n <= 0)
        return {};
    // Example: n = 3 with draws 0.5, 0, 0.9. Row 0 goes to int(0.5 × 2) = 1, giving {1, 0, 2}. The
    // value at position 1 goes to 0, giving {0, 1, 2}. The value at position 2 goes to int(1.8) =
    // 1, giving {0, 2, 1}.
    const int m = n - 1;
    RowBlocks rows(n);
    for (int i = 0; i < n; ++i) {
        const int node = rows.takeAt(i);
        // Int(R x m), kept within the rows there are should a source stray outside [0, 1).
        const double r = next();
        // A draw below 1 gives at most m - 1. A draw of zero or below gives 0, and a draw of 1 or
        // more is clamped to m.
        int at = r > 0 ? int(r * m) : 0;
        if (at > m)
            at = m;
        rows.insertAt(at, node);
    }
    return rows.order();
}

void shufflePaths(rt::ListBox& paths, const RandomSource& random, LoadedRow loaded)
{
    const QStringList rows = paths.items();
    if (rows.isEmpty())
        return;
    const std::vector<int> order = shuffleOrder(int(rows.size()), random);
    QStringList shuffled;
    shuffled.reserve(rows.size());
    for (int row : order)
        shuffled.append(rows[row]);
    // Only the path list is rewritten; parallel lists are not touched here.
    paths.setItems(shuffled);
    if (loaded.row && *loaded.row >= 0 && *loaded.row < int(order.size())) {
        const int old = *loaded.row;
        // order maps each new row to its old row, so the loaded song's new row is found by
        // searching for its old index.
        for (size_t i = 0; i < order.size(); ++i) {
            if (order[i] == old) {
                *loaded.row = int(i);
                break;
            }
        }
    }
}

bool dragStep(const ParallelLists& lists, rt::ListBox& list, int from, int to, const QStringList& dragged,
              LoadedRow loaded)
{
    if (to == from)
        return false;
    std::vector<rt::ListBox*> all{&lists.paths()};
    all.insert(all.end(), lists.parallel().begin(), lists.parallel().end());
    // dragged must hold one text for the path list and one for every parallel list, in-step or
    // not; any other count is ignored.
    if (dragged.size() != qsizetype(all.size()))
        return false;
    for (rt::ListBox* each : all) {
        // Both rows must stand in every list: a drag that began on no entry moves nothing.
        if (to < 0 || from < 0 || to >= each->ListCount() || from >= each->ListCount())
            return false;
    }
    for (size_t i = 0; i < all.size(); ++i) {
        // Only the target list is compared with its own dragged text, so a match in any other list
        // does not block the swap.
        if (all[i] == &list && list.List(to) == dragged[qsizetype(i)])
            return false;
    }
    for (rt::ListBox* each : all) {
        // The lists other than the target get their selection put on `to` both before and after
        // the texts are written.
        if (each != &list)
            each->setListIndex(to);
    }
    for (size_t i = 0; i < all.size(); ++i) {
        const QString swap = all[i]->List(to);
        // The entry at `to` moves to `from` and the dragged text takes `to`, so two steps in a row
        // carry one entry along the list.
        all[i]->setList(to, dragged[qsizetype(i)]);
        all[i]->setList(from, swap);
    }
    for (rt::ListBox* each : all) {
        if (each != &list)
            each->setListIndex(to);
    }
    if (loaded.row) {
        if (*loaded.row == from)
            *loaded.row = to;
        else if (*loaded.row == to)
            *loaded.row = from;
    }
    return true;
}

bool printRows(const rt::ListBox& list, const QStringList& heading, QWidget* parent)
{
    // Print_List's result alone decides success; on failure only one message follows.
    if (modCodingPlatform::Print_List(list, heading))
        return true;
    // One box: why nothing prints, once, or else that there is no printer.
    if (!tellMissingPrintModule(parent))
        showRefusal({texts::NoPrinter, notPerformed, texts::PrintError}, parent);
    return false;
}

bool tellMissingPrintModule(QWidget* parent)
{
    const QString notice = platform::DeferredLinePrinter::takeMissingModuleNotice();
    // An empty notice means there is nothing to report; no message is shown and the caller shows
    // its own.
    if (notice.isEmpty())
        return false;
    app::tellMissingModule(notice, parent);
    return true;
}

void clearAll(const ParallelLists& lists)
{
    lists.paths().Clear();
    for (rt::ListBox* list : lists.parallel())
        list->Clear();
}

std::optional<double> stepFontSize(const std::vector<rt::ListBox*>& lists, int step,
                                   const Message& atLimit, QWidget* parent)
{
    // With no lists, or a null first list, the function returns nothing and shows no message.
    if (lists.empty() || !lists.front())
        return std::nullopt;
    rt::ListBox& first = *lists.front();
    const double size = first.fontSize();
    // Only the first list's size is checked. Example: at 29 a step of +1 gives 30, and a further
    // +1 is then refused.
    if ((step > 0 && size >= LargestFontSize) || (step < 0 && size <= SmallestFontSize)) {
        showRefusal(atLimit, parent);
        return std::nullopt;
    }
    first.setFontSize(size + step);
    // The platform may settle on a size the font offers; the others follow what it chose.
    const double chosen = first.fontSize();
    for (size_t i = 1; i < lists.size(); ++i) {
        // Null entries after the first are skipped.
        if (lists[i])
            lists[i]->setFontSize(chosen);
    }
    return chosen;
}

std::optional<QString> copySelected(const ParallelLists& lists, const Refusals& refusals,
                                    QWidget* parent)
{
    const int row = selectedOrRefuse(lists, refusals, parent);
    if (row < 0)
        return std::nullopt;
    return lists.paths().List(row);
}

bool pastePath(rt::ListBox& paths, const QString& copied, const Message& nothingCopied,
               QWidget* parent)
{
    if (copied.isEmpty()) {
        showRefusal(nothingCopied, parent);
        return false;
    }
    // The count is 1 only when the path passed isAddableEntry; otherwise nothing was appended.
    return appendRows(paths, {copied}) == 1;
}

}  // namespace listops
