#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// One thing wrong with the content: the file (relative to the content folder), the JSON path of
// the value at fault ("$.components[1].fields.Speed") and what is wrong with it. Line and column
// of the value order the problems the way they read in the file; they are not printed.
struct ContentProblem {
    std::string file;
    std::string path;
    std::string message;
    int line = 0;
    int column = 0;

    // "units/zombie.json: $.components[1].fields.Speed: expected a number, found a string"
    std::string ToString() const { return file + ": " + path + ": " + message; }
};

// The problems found while loading a content tree. The same problem found twice (a base
// template's broken field is read again for every template that extends it) is kept once.
class ContentProblems {
public:
    void Add(ContentProblem problem);
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }
    // In the order they were found.
    const std::vector<ContentProblem>& items() const { return items_; }
    // By file, then by where they stand in the file.
    std::vector<ContentProblem> Sorted() const;
    void Clear();

private:
    std::vector<ContentProblem> items_;
    std::unordered_set<std::string> seen_;
};

}  // namespace engine
