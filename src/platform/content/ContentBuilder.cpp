/*
 * Runs one build from start to finish: BuildScene and BuildTemplateCopy parse a file, have a
 * ContentFileBuild create its objects under the staging holder, validate the result and then move
 * it out. The file build calls back into BuildTemplate for placed templates and into Prototype for
 * references to templates, so builds nest. Any error is an exception that leaves committed_ false,
 * and the destructor then undoes what went into the library. A builder therefore serves a single
 * run.
 */
#include "platform/content/ContentBuilder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/content/ContentCheck.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentFileBuild.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/storage/files/ReadCaps.h"
#include "platform/storage/files/ReadWholeFile.h"
#include "platform/storage/resources/Content.h"

namespace engine {

using nlohmann::json;

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where and what.
std::string WithoutExceptionTag(const std::string& what) {
  if (what.rfind("[json.exception.", 0) == 0)
    if (auto end = what.find("] "); end != std::string::npos) return what.substr(end + 2);
  return what;
}

// Deeper than any real scene: building, copying and reporting walk the nesting recursively, so a
// runaway file is refused here rather than exhausting the stack.
constexpr int kMaxNesting = 256;
// Thrown out of the parse callback to stop the parser at once. It is not a json::exception, so
// Document can tell it from a syntax error.
struct TooDeep {};

// Makes a misspelled top-level key an error instead of content that is silently ignored.
void RefuseUnknownKeys(const std::string& file, const json& doc, const char* allowed) {
  for (const auto& [key, value] : doc.items())
    if (key != allowed) throw ContentError(file, "", key, std::string("the file has no key of that name; expected \"") + allowed + "\"");
}

}  // namespace

ContentBuilder::ContentBuilder() = default;

ContentBuilder::~ContentBuilder() {
  if (committed_) return;
  // A refused run: the template copies it added to the library go too (the staging area takes
  // the rest with it).
  if (GameObject* library = createdLibrary_.get()) GameObject::DestroyImmediate(library);
  // Prototypes are built below the library holder, so they may already be gone with it; hence the
  // check of each reference.
  for (auto& added : addedPrototypes_)
    if (GameObject* proto = added.object.get()) GameObject::DestroyImmediate(proto);
}

// Gives both spellings one name, which the cycle check and the library lookup compare as plain
// text.
std::string ContentBuilder::TemplateFile(std::string_view templatePath) {
  std::string file(templatePath);
  if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
  return file;
}

// Looks first in this run's documents_, then in a cache shared by all builders, and parses last.
// The returned reference must stay valid for the whole run, because file builds keep pointers to
// JSON values inside it; the shared_ptr in documents_ ensures that.
const json& ContentBuilder::Document(const std::string& file) {
  if (auto it = documents_.find(file); it != documents_.end()) return *it->second;
  const std::filesystem::path path = Content::PathOf(file);
  if (path.empty()) throw ContentError(file, "", "", "the path leads outside the content root");
  std::optional<std::string> read;
  try {
    read = storage::ReadWholeFile(path, storage::kMaxContentFileBytes);
  } catch (const storage::FileError& e) {
    throw ContentError(file, "", "", e.what());
  }
  if (!read) throw ContentError(file, "", "", "no such file under the content root " + Content::Root().string());
  const std::string& text = *read;
  // A file read before with the very same text parses to the same document: each farm change
  // reads the same scene and template files again, and parsing them is most of reading them.
  static std::mutex parsedLock;
  // One entry per path: the text and its document. Holding the document by shared_ptr lets an
  // entry be replaced while another builder still uses the old one.
  static std::map<std::filesystem::path, std::pair<std::string, std::shared_ptr<const json>>> parsed;
  {
    std::lock_guard lock(parsedLock);
    if (auto seen = parsed.find(path); seen != parsed.end() && seen->second.first == text)
      return *documents_.emplace(file, seen->second.second).first->second;
  }
  json doc;
  try {
    doc = json::parse(text, [](int depth, json::parse_event_t, json&) {
      if (depth > kMaxNesting) throw TooDeep{};
      return true;
    });
  } catch (const json::exception& e) {
    // Syntax errors, and numbers too large for a double ("1e400").
    throw ContentError(file, "", "", WithoutExceptionTag(e.what()));
  } catch (const TooDeep&) {
    throw ContentError(file, "", "", "the file nests lists and objects deeper than " + std::to_string(kMaxNesting) + " levels");
  }
  if (!doc.is_object()) throw ContentError(file, "", "", "the file must hold a JSON object");
  auto shared = std::make_shared<const json>(std::move(doc));
  {
    std::lock_guard lock(parsedLock);
    // Parsing ran without the lock, so two threads may parse the same file; the later one
    // overwrites the entry and each keeps its own document.
    parsed[path] = {text, shared};
  }
  return *documents_.emplace(file, std::move(shared)).first->second;
}

std::vector<GameObject*> ContentBuilder::BuildScene(const std::string& file) {
  const json& doc = Document(file);
  RefuseUnknownKeys(file, doc, "objects");
  auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array())
    throw ContentError(file, "", "objects", "a scene file holds a list \"objects\"");
  ContentFileBuild build(*this, file);
  for (const auto& entry : *objects) build.BuildEntry(entry, staging(), "");
  // Needs every entry built first, since a parent or reference may name an object further down the
  // file.
  build.Complete();
  Validate(file);
  // What is still directly below the staging holder is a root of the scene, in file order.
  std::vector<GameObject*> roots;
  // Collected first, because MoveOut takes objects out of the child list being walked.
  for (const auto& child : staging().gameObject().children()) roots.push_back(child.get());
  for (GameObject* root : roots) staging_.MoveOut(*root, nullptr);
  committed_ = true;
  return roots;
}

GameObject* ContentBuilder::BuildTemplateCopy(const std::string& templatePath, Transform* parent) {
  GameObject* root = BuildTemplate(templatePath, staging());
  Validate(TemplateFile(templatePath));
  staging_.MoveOut(*root, parent);
  committed_ = true;
  return root;
}

GameObject* ContentBuilder::BuildTemplate(const std::string& templatePath, Transform& parent) {
  const std::string file = TemplateFile(templatePath);
  // The stack holds the templates still being built: if A places B and B places A, the second A is
  // refused. Placing B twice side by side is fine, as the first has been popped.
  if (std::find(templateStack_.begin(), templateStack_.end(), file) != templateStack_.end())
    throw ContentError(file, "", "template", "the template contains a copy of itself");
  const json& doc = Document(file);
  RefuseUnknownKeys(file, doc, "root");
  auto root = doc.find("root");
  if (root == doc.end() || !root->is_object())
    throw ContentError(file, "", "root", "a template file holds one object entry \"root\"");
  if (root->contains("parent")) throw ContentError(file, "", "parent", "a template's root has no parent");
  templateStack_.push_back(file);
  // A build of its own gives the template its own ids and paths, so they cannot clash with those
  // of the placing file.
  ContentFileBuild build(*this, file);
  GameObject* made = build.BuildEntry(*root, parent, "");
  // The file stays on the stack during this call, because resolving a reference can build further
  // templates.
  build.Complete();
  templateStack_.pop_back();
  return made;
}

GameObject* ContentBuilder::Prototype(const std::string& templatePath) {
  const std::string file = TemplateFile(templatePath);
  auto [library, created] = TemplateLibrary::FindOrCreate();
  // Noted before anything below can throw, so that a refused run removes the new library.
  if (created) createdLibrary_ = Ref<GameObject>(&library->gameObject());
  if (GameObject* known = library->Get(file)) return known;
  GameObject* proto = BuildTemplate(file, library->transform());
  library->Add(file, *proto);
  // Remembered for Validate and, should the run be refused, for the destructor.
  addedPrototypes_.push_back({file, Ref<GameObject>(proto)});
  return proto;
}

void ContentBuilder::Validate(const std::string& file) {
  // Prototypes from earlier runs are not in this list and are not checked again. The base is each
  // prototype's parent, so its objects are named from the template's root.
  for (const AddedPrototype& added : addedPrototypes_)
    if (GameObject* proto = added.object.get()) {
      ContentCheck check(added.file, *proto->transform().parent());
      check.Run(*proto);
    }
  ContentCheck check(file, staging());
  std::vector<GameObject*> roots;
  for (const auto& child : staging().gameObject().children()) roots.push_back(child.get());
  for (GameObject* root : roots) check.Run(*root);
}

}  // namespace engine
