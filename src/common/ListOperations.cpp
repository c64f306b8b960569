#include "common/ListOperations.h"

#include "app/ProgramRandom.h"
#include "app/Services.h"
#include "common/modCodingPlatform.h"
#include "runtime/ListBox.h"
#include "runtime/MessageText.h"

#include <QSet>

#include <cstdint>

namespace listops {

ParallelLists::ParallelLists(rt::ListBox& paths, std::initializer_list<rt::ListBox*> parallel)
    : paths_(&paths)
{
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
    std::vector<rt::ListBox*> result;
    for (rt::ListBox* list : lists.parallel()) {
        if (list->ListCount() == lists.count())
            result.push_back(list);
    }
    return result;
}

// Keeps the rows marked in keep, in every list standing on the path list's rows, in one go.
int keepRows(const ParallelLists& lists, const std::vector<bool>& keep)
{
    const std::vector<rt::ListBox*> others = inStep(lists);
    auto filter = [&keep](const QStringList& rows) {
        QStringList kept;
        kept.reserve(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (keep[size_t(i)])
                kept.append(rows[i]);
        }
        return kept;
    };
    const QStringList paths = lists.paths().items();
    const QStringList kept = filter(paths);
    const int removed = int(paths.size() - kept.size());
    if (removed == 0)
        return 0;
    lists.paths().setItems(kept);
    for (rt::ListBox* list : others)
        list->setItems(filter(list->items()));
    return removed;
}

}  // namespace

bool isAddableEntry(const QString& entry)
{
    return !entry.contains(u'\n') && !entry.contains(u'\r');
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
    if (!isAddableEntry(path) || !isAddableEntry(text))
        return false;
    lists.paths().AddItem(path);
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
    if ((down && i == n - 1) || (!down && i == 0))
        return false;

    const int target = down ? i + 1 : i - 1;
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
    if (loaded.row && i < *loaded.row)
        --*loaded.row;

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

int removeDeadRows(const ParallelLists& lists, const FileCheck& exists)
{
    const FileCheck& check = exists ? exists : FileCheck(modCodingPlatform::File_Exists);
    const QStringList paths = lists.paths().items();
    std::vector<bool> keep(size_t(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i)
        keep[size_t(i)] = check(paths[i]);
    return keepRows(lists, keep);
}

int removeDuplicateRows(const ParallelLists& lists, Qt::CaseSensitivity cs)
{
    const QStringList paths = lists.paths().items();
    QSet<QString> met;
    met.reserve(paths.size());
    std::vector<bool> keep(size_t(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString key = cs == Qt::CaseSensitive ? paths[i] : paths[i].toCaseFolded();
        const qsizetype before = met.size();
        met.insert(key);
        keep[size_t(i)] = met.size() != before;
    }
    return keepRows(lists, keep);
}

namespace {

// The rows as a balanced tree ordered by position (each node knows its subtree's size), so
// that taking a row out and putting it back elsewhere costs a logarithmic walk instead of
// moving every row behind it.
class RowTree {
public:
    explicit RowTree(int n) : left_(size_t(n), -1), right_(size_t(n), -1), size_(size_t(n), 1), priority_(size_t(n))
    {
        // The tree's own balance draws from a private sequence: the program's generator stays
        // untouched except for the values Shuffle itself uses.
        std::uint64_t state = 0x9E3779B97F4A7C15ull;
        for (int v = 0; v < n; ++v) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            priority_[size_t(v)] = std::uint32_t(state >> 32);
            root_ = merge(root_, v);
        }
    }

    // Takes the node at position pos out and returns it.
    int takeAt(int pos)
    {
        auto [before, rest] = split(root_, pos);
        auto [node, after] = split(rest, 1);
        root_ = merge(before, after);
        return node;
    }

    void insertAt(int pos, int node)
    {
        auto [before, after] = split(root_, pos);
        root_ = merge(merge(before, node), after);
    }

    // The original rows in their current order.
    std::vector<int> order() const
    {
        std::vector<int> result;
        result.reserve(size_.size());
        std::vector<int> stack;
        int t = root_;
        while (t >= 0 || !stack.empty()) {
            while (t >= 0) {
                stack.push_back(t);
                t = left_[size_t(t)];
            }
            t = stack.back();
            stack.pop_back();
            result.push_back(t);
            t = right_[size_t(t)];
        }
        return result;
    }

private:
    std::vector<int> left_, right_, size_;
    std::vector<std::uint32_t> priority_;
    int root_ = -1;

    int sizeOf(int t) const { return t < 0 ? 0 : size_[size_t(t)]; }
    void update(int t) { size_[size_t(t)] = 1 + sizeOf(left_[size_t(t)]) + sizeOf(right_[size_t(t)]); }

    // The first k positions and the rest.
    std::pair<int, int> split(int t, int k)
    {
        if (t < 0)
            return {-1, -1};
        if (sizeOf(left_[size_t(t)]) >= k) {
            auto [a, b] = split(left_[size_t(t)], k);
            left_[size_t(t)] = b;
            update(t);
            return {a, t};
        }
        auto [a, b] = split(right_[size_t(t)], k - sizeOf(left_[size_t(t)]) - 1);
        right_[size_t(t)] = a;
        update(t);
        return {t, b};
    }

    int merge(int a, int b)
    {
        if (a < 0)
            return b;
        if (b < 0)
            return a;
        if (priority_[size_t(a)] > priority_[size_t(b)]) {
            right_[size_t(a)] = merge(right_[size_t(a)], b);
            update(a);
            return a;
        }
        left_[size_t(b)] = merge(a, left_[size_t(b)]);
        update(b);
        return b;
    }
};

}  // namespace

void shuffleRows(QStringList& rows, const RandomSource& random)
{
    const RandomSource& next = random ? random : RandomSource(app::nextRandom);
    const int n = int(rows.size());
    if (n == 0)
        return;
    const int m = n - 1;
    RowTree tree(n);
    for (int i = 0; i < n; ++i) {
        const int node = tree.takeAt(i);
        // Int(R x m), kept within the rows there are should a source stray outside [0, 1).
        const double r = next();
        int at = r > 0 ? int(r * m) : 0;
        if (at > m)
            at = m;
        tree.insertAt(at, node);
    }
    QStringList shuffled;
    shuffled.reserve(n);
    for (int v : tree.order())
        shuffled.append(rows[v]);
    rows = std::move(shuffled);
}

void shufflePaths(rt::ListBox& paths, const RandomSource& random)
{
    QStringList rows = paths.items();
    if (rows.isEmpty())
        return;
    shuffleRows(rows, random);
    paths.setItems(rows);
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
    if (lists.empty() || !lists.front())
        return std::nullopt;
    rt::ListBox& first = *lists.front();
    const double size = first.fontSize();
    if ((step > 0 && size >= LargestFontSize) || (step < 0 && size <= SmallestFontSize)) {
        showRefusal(atLimit, parent);
        return std::nullopt;
    }
    first.setFontSize(size + step);
    // The platform may settle on a size the font offers; the others follow what it chose.
    const double chosen = first.fontSize();
    for (size_t i = 1; i < lists.size(); ++i) {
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
    return appendRows(paths, {copied}) == 1;
}

}  // namespace listops
