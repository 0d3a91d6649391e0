/*
 * Turns a set of JSON files into linked data assets, templates, scenes and other assets, then
 * answers lookups by id. LoadStep drives a phase machine in which each phase goes through the
 * whole of files_ before the next begins, so data assets and object trees exist before the fields
 * that may refer to them are read. files_ holds the work in progress, entries_ maps ids to
 * results, and idOf_ maps pointers back to ids. Problems are collected in problems_ while loading
 * goes on; a file that Parse turns down stays Broken and the later phases pass over it.
 */
#include "engine/content/AssetDatabase.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/content/JsonPath.h"
#include "engine/content/TreeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "engine/io/File.h"
#include "engine/io/Utf8.h"

namespace engine {

namespace fs = std::filesystem;

// Working state of one content file as it moves through the phases. kind stays Broken until Parse
// accepts the root type, and from then on doc is set until the load ends. dataType goes with
// DataAsset and assetKind with Asset; both outlive the load because Describe uses them.
struct AssetDatabase::File {
    enum class Kind { Broken, Settings, Template, Scene, DataAsset, Asset };
    std::string path;
    std::string id;
    std::string text;
    // True when the text was handed over in memory. An empty text alone could not tell such a file
    // from one still to be read from disk.
    bool hasText = false;
    std::optional<json::Value> doc;
    Kind kind = Kind::Broken;
    const TypeDescription* dataType = nullptr;
    const AssetKind* assetKind = nullptr;
};

// What an id resolves to. The kind decides which members get filled: data for data assets, root
// for templates, sceneRoots for scenes, asset with assetType for registered kinds. data is a plain
// pointer to an object owned by dataAssets_, while asset shares ownership.
struct AssetDatabase::Entry {
    File::Kind kind = File::Kind::Broken;
    std::string kindName;
    DataAsset* data = nullptr;
    const GameObject* root = nullptr;
    std::shared_ptr<const void> asset;
    std::type_index assetType = typeid(void);
    std::vector<GameObject*> sceneRoots;
    size_t file = 0;  // index in files_
};

AssetDatabase::AssetDatabase(const TypeRegistry& types) : types_(types) {}

// The order matters. The builder was handed prototypes_, so it goes first. The prototypes are then
// destroyed here because prototypes_ is declared before entries_ and dataAssets_: left to member
// order, they would go after the assets their components may point to.
AssetDatabase::~AssetDatabase() {
    builder_.reset();
    prototypes_.DestroyAll();
    prototypes_.FlushDestroyed();
}

bool AssetDatabase::Load(const std::string& folder) {
    BeginLoad(folder);
    // The budget is about a million units a call; the loop covers anything larger.
    while (!LoadStep(1 << 20)) {
    }
    return problems_.empty();
}

bool AssetDatabase::LoadFiles(std::vector<ContentFile> files) {
    BeginLoadFiles(std::move(files));
    while (!LoadStep(1 << 20)) {
    }
    return problems_.empty();
}

void AssetDatabase::BeginLoad(const std::string& folder) {
    // The phase never returns to Idle, so one database takes one set of content. Calling Load
    // again after the end changes nothing and returns the first load's verdict.
    if (phase_ != Phase::Idle) return;
    folder_ = folder;
    Begin();
    phase_ = Phase::Enumerate;
}

void AssetDatabase::BeginLoadFiles(std::vector<ContentFile> files) {
    if (phase_ != Phase::Idle) return;
    // Sorting makes the load order independent of the caller and puts equal paths side by side, so
    // comparing with the last kept file is enough to drop duplicates.
    std::sort(files.begin(), files.end(), [](const ContentFile& a, const ContentFile& b) { return a.path < b.path; });
    for (ContentFile& cf : files) {
        if (!cf.path.ends_with(".json")) continue;
        if (!files_.empty() && files_.back().path == cf.path) continue;
        File f;
        f.path = std::move(cf.path);
        f.text = std::move(cf.text);
        f.hasText = true;
        files_.push_back(std::move(f));
    }
    Begin();
    phase_ = Phase::Parse;
    unitsTotal_ = 3 + files_.size() * 6;
    unitsDone_ = 1;
}

void AssetDatabase::Begin() {
    // The builder fetches a template's JSON by id through this callback, which answers only for
    // files that Parse accepted as templates. The result points into files_, so that vector must
    // not grow once building starts; it is complete before Parse begins.
    builder_ = std::make_unique<TreeBuilder>(types_, *this, problems_, prototypes_,
                                             [this](std::string_view id) -> std::optional<TreeBuilder::Source> {
                                                 auto it = entries_.find(id);
                                                 if (it == entries_.end() || it->second.kind != File::Kind::Template) {
                                                     return std::nullopt;
                                                 }
                                                 const File& f = files_[it->second.file];
                                                 if (!f.doc) return std::nullopt;
                                                 return TreeBuilder::Source{&*f.doc, &f.path};
                                             });
    cursor_ = 0;
}

bool AssetDatabase::loaded() const { return phase_ == Phase::Done; }

float AssetDatabase::progress() const {
    if (phase_ == Phase::Idle) return 0.0f;
    if (phase_ == Phase::Done) return 1.0f;
    // Capped below 1 so that only Done reports a full bar. unitsTotal_ starts at 1, which keeps
    // the division valid before the files are counted.
    return std::min(0.999f, static_cast<float>(unitsDone_) / static_cast<float>(unitsTotal_));
}

void AssetDatabase::Problem(const std::string& file, const json::Value* at, std::string path, std::string message) {
    // Without a JSON value to point at, as for an unreadable file, line and column are 0.
    problems_.Add({file, std::move(path), std::move(message), at != nullptr ? at->line() : 0, at != nullptr ? at->column() : 0});
}

// Listing the folder, reading the settings and one file's turn in a phase cost one unit each;
// changing phase is free. With 10 files in a folder and a budget of 32, the first call lists (1),
// parses (10), reads settings (1), creates data (10) and loads assets (10), and the next call
// starts on Structure. When Idle it does nothing and returns false, so a Begin must come before
// any loop that waits for true.
bool AssetDatabase::LoadStep(int budget) {
    while (budget > 0 && phase_ != Phase::Done && phase_ != Phase::Idle) {
        if (phase_ == Phase::Enumerate) {
            std::error_code ec;
            if (!fs::is_directory(folder_, ec)) {
                Problem(folder_, nullptr, "$", "not a content folder");
            } else {
                std::vector<std::string> paths;
                fs::recursive_directory_iterator it(folder_, fs::directory_options::skip_permission_denied, ec), end;
                // The error_code overloads report through ec instead of throwing; a failed step
                // ends the walk and is recorded below.
                for (; !ec && it != end; it.increment(ec)) {
                    fs::path rel = it->path().lexically_relative(folder_);
                    bool hidden = false;
                    for (const fs::path& part : rel) hidden = hidden || part.string().starts_with('.');
                    if (hidden) {
                        // Keeps the walk out of a hidden folder, whose files would all be skipped
                        // anyway.
                        if (it->is_directory(ec)) it.disable_recursion_pending();
                        continue;
                    }
                    // generic_string uses forward slashes on every platform, so ids do not depend
                    // on where the content is loaded.
                    if (it->is_regular_file(ec) && rel.extension() == ".json") paths.push_back(rel.generic_string());
                }
                if (ec) Problem(folder_, nullptr, "$", "cannot list the content folder: " + ec.message());
                else if (paths.empty()) Problem(folder_, nullptr, "$", "no content in the folder (no .json files)");
                // Directory order is up to the file system; sorting fixes the order of loading and
                // of the problems reported.
                std::sort(paths.begin(), paths.end());
                for (std::string& p : paths) {
                    File f;
                    f.path = std::move(p);
                    files_.push_back(std::move(f));
                }
            }
            // A bad folder comes through here too, with no files: the phases then run empty and
            // the load still ends in Done, with its problem recorded.
            unitsTotal_ = 3 + files_.size() * 6;
            unitsDone_ = 1;
            phase_ = Phase::Parse;
            cursor_ = 0;
            --budget;
            continue;
        }
        if (phase_ == Phase::Settings) {
            // Parse lets at most one file be Settings. It is read ahead of the other kinds so that
            // layers() already answers from it when templates and scenes are built.
            for (File& f : files_) {
                if (f.kind != File::Kind::Settings) continue;
                ReadContext ctx(*this, problems_, f.path);
                settings_ = ProjectSettings::Read(*f.doc, ctx);
            }
            ++unitsDone_;
            --budget;
            phase_ = Phase::CreateData;
            continue;
        }
        // The sweep is complete: rewind and pick the next phase. With no files, this runs through
        // the remaining phases one after another.
        if (cursor_ >= files_.size()) {
            cursor_ = 0;
            switch (phase_) {
                case Phase::Parse: phase_ = Phase::Settings; break;
                case Phase::CreateData: phase_ = Phase::LoadAssets; break;
                case Phase::LoadAssets: phase_ = Phase::Structure; break;
                case Phase::Structure: phase_ = Phase::Fields; break;
                default:
                    // Everything is built: the texts and documents have served.
                    builder_.reset();
                    // The File records themselves stay, since Describe reaches their type
                    // descriptions through Entry::file.
                    for (File& f : files_) {
                        f.doc.reset();
                        f.text = std::string();
                    }
                    phase_ = Phase::Done;
                    break;
            }
            continue;
        }
        StepFile(files_[cursor_++]);
        ++unitsDone_;
        --budget;
    }
    return phase_ == Phase::Done;
}

void AssetDatabase::StepFile(File& f) {
    switch (phase_) {
        case Phase::Parse: Parse(f); break;
        case Phase::CreateData: CreateData(f); break;
        case Phase::LoadAssets: LoadAsset(f); break;
        case Phase::Structure: BuildStructure(f); break;
        case Phase::Fields:
            // ApplyNextFields is not told which file is meant: the builder picks what comes next
            // by itself. It gets one call per template or scene, as many as BuildStructure made.
            if (f.kind == File::Kind::DataAsset) ReadDataFields(f);
            else if (f.kind == File::Kind::Template || f.kind == File::Kind::Scene) builder_->ApplyNextFields();
            break;
        default: break;
    }
}

// Reads one file, parses it and decides its kind from the root's "type". The entry is made before
// any check, so even a broken file has an id that KindOf can describe. Each early return records a
// problem and leaves the kind Broken.
void AssetDatabase::Parse(File& f) {
    // Cuts the five characters of ".json": "units/zombie.json" becomes "units/zombie". Both ways
    // of filling files_ let only that ending through.
    f.id = f.path.substr(0, f.path.size() - 5);
    Entry& entry = entries_[f.id];
    entry.kindName = "a broken file";
    // This subtraction needs f to be an element of files_, not a copy; StepFile is given one
    // straight from the vector.
    entry.file = static_cast<size_t>(&f - files_.data());
    if (!f.hasText) {
        std::string error;
        std::optional<std::string> text = io::ReadTextFile((fs::path(folder_) / f.path).string(), &error);
        if (!text) {
            Problem(f.path, nullptr, "$", "cannot read the file: " + error);
            return;
        }
        f.text = std::move(*text);
    }
    json::ParseError error;
    f.doc = json::Parse(f.text, &error);
    f.text = std::string();
    if (!f.doc) {
        Problem(f.path, nullptr, "$", "invalid JSON: " + error.ToString());
        return;
    }
    const json::Value& root = *f.doc;
    // Bad text is reported but does not reject the file, which goes on to get its kind.
    ReportInvalidUtf8(f.path, root, "$");
    if (!root.isObject()) {
        Problem(f.path, &root, "$", ExpectedFound("an object", root));
        return;
    }
    const json::Value* type = root.Find("type");
    if (type == nullptr) {
        Problem(f.path, &root, "$", "missing member \"type\"");
        return;
    }
    if (!type->isString()) {
        Problem(f.path, type, "$.type", ExpectedFound("a type name", *type));
        return;
    }
    const std::string& t = type->asString();
    if (t == "Template") {
        f.kind = File::Kind::Template;
        entry.kindName = "a template";
    } else if (t == "Scene") {
        f.kind = File::Kind::Scene;
        entry.kindName = "a scene";
    } else if (t == "ProjectSettings") {
        // The first settings file in path order wins. A later one stays Broken, and the loop is
        // there to name the winner in the message.
        if (settingsSeen_) {
            for (const File& other : files_) {
                if (other.kind == File::Kind::Settings) {
                    Problem(f.path, type, "$.type", "a second project settings file (the first is " + other.path + ")");
                }
            }
            return;
        }
        settingsSeen_ = true;
        f.kind = File::Kind::Settings;
        entry.kindName = "the project settings";
    } else if (const AssetKind* kind = types_.FindAssetKind(t)) {
        // Asset kinds are looked up before described types, so a name known to both counts as an
        // asset kind.
        f.kind = File::Kind::Asset;
        f.assetKind = kind;
        entry.kindName = WithArticle(t);
    } else if (const TypeDescription* d = types_.Find(t)) {
        if (d->role() == TypeDescription::Role::Component) {
            Problem(f.path, type, "$.type", t + " is a component: components belong in templates and scenes");
        } else if (d->role() != TypeDescription::Role::DataAsset) {
            Problem(f.path, type, "$.type", t + " is not a data asset");
        } else if (d->isAbstract() || d->CreateDataAsset() == nullptr) {
            // The test makes a trial object and drops it. Types that yield none are turned away
            // here, which is why CreateData uses its new object without a null check.
            Problem(f.path, type, "$.type", t + " is abstract");
        } else {
            f.kind = File::Kind::DataAsset;
            f.dataType = d;
            entry.kindName = WithArticle(t);
        }
    } else {
        Problem(f.path, type, "$.type", "unknown type " + Quoted(t));
    }
    entry.kind = f.kind;
}

// Walks the document depth first, extending the JSON path on the way down so that each problem
// names its exact place.
void AssetDatabase::ReportInvalidUtf8(const std::string& file, const json::Value& v, const std::string& path) {
    // Text is UTF-8 for the renderer and the tools alike: a stray byte (a file saved in another
    // encoding, a damaged one) is reported where it stands.
    size_t at = 0;
    switch (v.type()) {
        case json::Type::String:
            if (!io::IsValidUtf8(v.asString(), &at)) {
                Problem(file, &v, path, "text that is not valid UTF-8 (at byte " + std::to_string(at) + ")");
            }
            break;
        case json::Type::Array:
            for (size_t i = 0; i < v.asArray().size(); ++i) ReportInvalidUtf8(file, v.asArray()[i], JsonPathIndex(path, i));
            break;
        case json::Type::Object:
            for (const json::Member& m : v.asObject()) {
                // A name that is not valid UTF-8 cannot go into a path, so it is reported at its
                // parent's path and the value under it is not searched.
                if (io::IsValidUtf8(m.first)) ReportInvalidUtf8(file, m.second, JsonPathKey(path, m.first));
                else Problem(file, &m.second, path, "a member name that is not valid UTF-8");
            }
            break;
        default: break;
    }
}

// Makes the object and registers its address, leaving its fields for the Fields phase. References
// can then be resolved whatever the file order, even between two assets that name each other.
void AssetDatabase::CreateData(File& f) {
    if (f.kind != File::Kind::DataAsset) return;
    std::unique_ptr<DataAsset> asset = f.dataType->CreateDataAsset();
    asset->id_ = f.id;
    Entry& entry = entries_[f.id];
    entry.data = asset.get();
    idOf_[asset.get()] = f.id;
    // Growing this vector moves only the unique_ptrs, not the assets, so the addresses kept in
    // entries_ and idOf_ stay good.
    dataAssets_.push_back(std::move(asset));
}

void AssetDatabase::LoadAsset(File& f) {
    if (f.kind != File::Kind::Asset) return;
    ReadContext ctx(*this, problems_, f.path);
    std::shared_ptr<const void> asset = f.assetKind->load(f.id, *f.doc, ctx);
    if (asset == nullptr) {
        // The loader may already have explained the failure through ctx. The general message is
        // added only when it did not, so a failed asset always leaves a problem.
        if (ctx.errorCount() == 0) ctx.Error(*f.doc, "$", "could not be loaded");
        return;
    }
    Entry& entry = entries_[f.id];
    idOf_[asset.get()] = f.id;
    entry.asset = std::move(asset);
    // FindAsset compares this type before it hands out the untyped pointer; the static_cast in Get
    // relies on that.
    entry.assetType = f.assetKind->cppType;
}

// Builds the object trees; the builder's fields follow in the Fields phase, when every template
// root is already in entries_. The builder can ask for a template whose turn has not come, because
// all files are parsed by now.
void AssetDatabase::BuildStructure(File& f) {
    if (f.kind == File::Kind::Template) {
        GameObject* root = builder_->BuildTemplate(f.id, *f.doc, f.path);
        entries_[f.id].root = root;
        idOf_[root] = f.id;
    } else if (f.kind == File::Kind::Scene) {
        entries_[f.id].sceneRoots = builder_->BuildScene(*f.doc, f.path);
    }
}

// Fills the object from CreateData in place, so pointers other files have already taken to it see
// the values.
void AssetDatabase::ReadDataFields(File& f) {
    Entry& entry = entries_[f.id];
    ReadContext ctx(*this, problems_, f.path);
    f.dataType->ReadFields(*f.doc, "$", f.dataType->FromDataAsset(entry.data), ctx, {"type"});
}

// The map's hash and comparison are transparent, so a string_view is looked up without building a
// string.
const AssetDatabase::Entry* AssetDatabase::FindEntry(std::string_view id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

const DataAsset* AssetDatabase::FindDataAsset(std::string_view id) const {
    const Entry* e = FindEntry(id);
    return e != nullptr ? e->data : nullptr;
}

const GameObject* AssetDatabase::FindTemplate(std::string_view id) const {
    const Entry* e = FindEntry(id);
    return e != nullptr ? e->root : nullptr;
}

// Tries the id as a whole file first. If there is none, or its type differs, the lookups
// registered for the type are asked in turn; they can answer for parts such as sprite frames, and
// the first hit wins.
const void* AssetDatabase::FindAsset(std::type_index type, std::string_view id) const {
    const Entry* e = FindEntry(id);
    if (e != nullptr && e->asset != nullptr && e->assetType == type) return e->asset.get();
    for (const AssetLookup& lookup : types_.lookups()) {
        if (lookup.cppType != type) continue;
        if (const void* found = lookup.find(*this, id)) return found;
    }
    return nullptr;
}

bool AssetDatabase::HasScene(std::string_view id) const {
    const Entry* e = FindEntry(id);
    return e != nullptr && e->kind == File::Kind::Scene;
}

std::vector<GameObject*> AssetDatabase::InstantiateScene(std::string_view id, Scene& scene) const {
    const Entry* e = FindEntry(id);
    if (e == nullptr || e->kind != File::Kind::Scene) return {};
    // A vector of GameObject* does not convert to one of const GameObject*, hence the copy.
    std::vector<const GameObject*> roots(e->sceneRoots.begin(), e->sceneRoots.end());
    return scene.InstantiateAll(roots);
}

std::vector<std::string> AssetDatabase::ids() const {
    std::vector<std::string> out;
    // Broken files are listed too, since Parse gives them an entry.
    for (const auto& [id, entry] : entries_) out.push_back(id);
    std::sort(out.begin(), out.end());
    return out;
}

std::string AssetDatabase::KindOf(std::string_view id) const {
    const Entry* e = FindEntry(id);
    return e != nullptr ? e->kindName : std::string();
}

std::string AssetDatabase::IdOf(const void* asset, std::type_index type) const {
    if (asset == nullptr) return {};
    // The map knows whole assets and prototype roots. Other pointers, such as parts of an asset,
    // go to the first lookup registered for the type, and its answer is final.
    if (auto it = idOf_.find(asset); it != idOf_.end()) return it->second;
    for (const AssetLookup& lookup : types_.lookups()) {
        if (lookup.cppType == type) return lookup.idOf(asset);
    }
    return {};
}

namespace {
// Writes an object and, by recursion, its children. The transform has a member of its own and is
// left out of the component list; a component without a type description is listed without
// "fields".
json::Value WriteObject(const GameObject& go, const WriteContext& ctx, const Layers& layers) {
    json::Value out = json::Value::MakeObject();
    out.Set("name", go.name());
    const std::string& layerName = layers.LayerToName(go.layer());
    // A layer that has no name is written as its number.
    out.Set("layer", layerName.empty() ? json::Value(go.layer()) : json::Value(layerName));
    out.Set("active", go.activeSelf());
    Transform* t = go.transform();
    Vector3 p = t->localPosition(), s = t->localScale();
    out.Set("transform", json::Object{{"position", json::Array{p.x, p.y, p.z}},
                                      {"rotation", t->localRotation().zAngle()},
                                      {"scale", json::Array{s.x, s.y, s.z}}});
    json::Value components = json::Value::MakeArray();
    for (const auto& c : go.components()) {
        if (c.get() == t) continue;
        json::Value entry = json::Value::MakeObject();
        entry.Set("type", c->type().name);
        if (c->type().isBehaviour) entry.Set("enabled", static_cast<const Behaviour&>(*c).enabled());
        if (const auto* d = static_cast<const TypeDescription*>(c->type().reflection)) {
            entry.Set("fields", d->WriteFields(d->FromComponent(c.get()), ctx));
        }
        components.Append(std::move(entry));
    }
    out.Set("components", std::move(components));
    json::Value children = json::Value::MakeArray();
    for (Transform* child : t->children()) children.Append(WriteObject(*child->gameObject(), ctx, layers));
    out.Set("children", std::move(children));
    return out;
}
}  // namespace

// Works from the built objects, as the source JSON is dropped after loading, so the fields show
// their current values even where the file left them out. Broken files give null, like unknown
// ids.
json::Value AssetDatabase::Describe(std::string_view id) const {
    const Entry* e = FindEntry(id);
    if (e == nullptr) return nullptr;
    json::Value out = json::Value::MakeObject();
    switch (e->kind) {
        case File::Kind::DataAsset: {
            const TypeDescription* d = files_[e->file].dataType;
            out.Set("type", d->name());
            WriteContext ctx{this, nullptr};
            json::Value fields = d->WriteFields(d->FromDataAsset(e->data), ctx);
            // Fields are lifted to the top level beside "type", the same layout ReadDataFields
            // reads.
            for (json::Member& m : fields.mutableObject()) out.Set(m.first, std::move(m.second));
            return out;
        }
        case File::Kind::Template: {
            ObjectScope scope = ObjectScope::Template(const_cast<GameObject*>(e->root));
            out.Set("type", "Template");
            json::Value tree = WriteObject(*e->root, {this, &scope}, layers());
            for (json::Member& m : tree.mutableObject()) out.Set(m.first, std::move(m.second));
            return out;
        }
        case File::Kind::Scene: {
            ObjectScope scope = ObjectScope::Scene(&e->sceneRoots);
            out.Set("type", "Scene");
            json::Value objects = json::Value::MakeArray();
            for (const GameObject* root : e->sceneRoots) objects.Append(WriteObject(*root, {this, &scope}, layers()));
            out.Set("objects", std::move(objects));
            return out;
        }
        // The asset is held as an untyped pointer, so its type name is all that can be told here.
        case File::Kind::Asset: out.Set("type", files_[e->file].assetKind->typeName); return out;
        default: return nullptr;
    }
}

}  // namespace engine
