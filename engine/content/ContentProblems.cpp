/*
 * Gathers content problems and drops repeats: the printed text is the key in a set, while a vector
 * keeps the order found, which Sorted copies and rearranges.
 */
#include "engine/content/ContentProblems.h"

#include <algorithm>

namespace engine {

void ContentProblems::Add(ContentProblem problem) {
    // Position is not part of the text, so the first one found keeps its line and column.
    if (!seen_.insert(problem.ToString()).second) return;
    items_.push_back(std::move(problem));
}

std::vector<ContentProblem> ContentProblems::Sorted() const {
    std::vector<ContentProblem> out = items_;
    // Stable, so problems at one position stay in the order found.
    std::stable_sort(out.begin(), out.end(), [](const ContentProblem& a, const ContentProblem& b) {
        if (a.file != b.file) return a.file < b.file;
        if (a.line != b.line) return a.line < b.line;
        return a.column < b.column;
    });
    return out;
}

void ContentProblems::Clear() {
    items_.clear();
    seen_.clear();
}

}  // namespace engine
