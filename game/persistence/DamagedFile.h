#pragma once

#include <string>

namespace engine::io {
class FileLayer;
}

namespace game {

// Moves a damaged file out of the way under the first free name beside `base`: "<base>.corrupt",
// then "<base>.corrupt.1", ... (a folder of that name counts as taken), so no damaged file kept
// earlier is ever replaced. True with the new name in *aside; false with the reason in *error
// when the file stays where it is.
bool KeepDamagedFileAside(const std::string& path, const std::string& base, engine::io::FileLayer& files,
                          std::string* aside, std::string* error);

}  // namespace game
