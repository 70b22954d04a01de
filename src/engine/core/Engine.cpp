#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/VectorRoom.h"

namespace engine {

// The objects made from one file so far, by their paths in the file, and the
// field values of their components, which wait for every object to exist.
struct FileInstance {
    struct PendingFields {
        Component* component;
        const ComponentProto* proto;
    };
    std::vector<std::pair<std::string_view, ObjectHandle>> paths;
    std::vector<PendingFields> fields;
};

namespace {

// Resolves object paths of the file being instantiated to the objects just made.
class InstanceContext : public FieldContext {
public:
    InstanceContext(Engine& engine, const FileInstance& file, std::vector<std::string>& templatesNamed)
        : engine_(engine), file_(file), templatesNamed_(templatesNamed) {}
    std::optional<ObjectHandle> ResolveObject(const std::string& path, std::string& error) override {
        for (const auto& [objectPath, handle] : file_.paths)
            if (objectPath == path) return handle;
        error = "no object '" + path + "' in this file";
        return std::nullopt;
    }
    bool TemplateExists(const std::string& name) override { return engine_.GetContent().TemplateExists(name); }
    // Read and checked now, while the scene loads, so that the frame that creates
    // it does no file or JSON work, and kept ready once the objects join. One that
    // fails is read again then, and its faults are reported there, as they would be without this.
    void WillInstantiate(const std::string& name) override {
        std::vector<ContentError> errors;
        engine_.GetContent().Template(name, errors);
        templatesNamed_.push_back(name);
    }
    Engine* GetEngine() override { return &engine_; }

private:
    Engine& engine_;
    const FileInstance& file_;
    std::vector<std::string>& templatesNamed_;
};

}  // namespace

namespace {
// The removal lists hold this many objects before they first grow: a level
// removes and creates a few dozen at once.
constexpr size_t kReservedRemovals = 128;
// Room for the tags of a game, so that a tag first met in a frame takes no new list.
constexpr size_t kReservedTags = 64;
}  // namespace

Engine::Engine(Registry& registry, std::string contentDir)
    : registry_(registry), content_(registry, std::move(contentDir)) {
    slots_.emplace_back();  // slot 0 means "no object"
    for (auto* list : {&pendingRemoval_, &removalBatch_}) list->reserve(kReservedRemovals);
    unhooked_.reserve(kReservedRemovals);
    retired_.reserve(kReservedRemovals);
    freeSlots_.reserve(kReservedRemovals);
    pendingStart_.reserve(kReservedRemovals);
    tagChains_.reserve(kReservedTags);
    tagChains_.push_back({std::string(GameObject::kUntagged)});
}

Engine::~Engine() {
    routines_.DropAll();
    DestroyEverything();
    for (ReadyInstance& ready : ready_) {
        Discard(ready.creation);
        Discard(ready.spare);
    }
    systems_.clear();
    if (ownsLog_) std::fclose(log_);
}

void Engine::Log(std::string_view text) {
    if (log_) {
        std::fprintf(log_, "%.*s\n", int(text.size()), text.data());
        std::fflush(log_);  // a log read while the game runs, or after it crashed
    }
    trace_.Emit("log", {{"text", text}});
}

void Engine::LogToStderr() {
    if (ownsLog_) std::fclose(log_);
    log_ = stderr;
    ownsLog_ = false;
}

bool Engine::LogToFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    if (ownsLog_) std::fclose(log_);
    log_ = file;
    ownsLog_ = true;
    return true;
}

void Engine::Fault(std::string_view text) {
    std::fprintf(stderr, "content fault: %.*s\n", int(text.size()), text.data());
    trace_.Emit("fault", {{"text", text}});
}

namespace {
// "http://" or "https://" with something after it, and no spaces or control characters.
bool IsWebAddress(std::string_view address) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (address.size() > scheme.size() && address.substr(0, scheme.size()) == scheme)
            return std::all_of(address.begin(), address.end(), [](char c) { return (unsigned char)c > ' ' && c != 0x7f; });
    return false;
}
}  // namespace

void Engine::OpenUrl(std::string_view address) {
    if (!IsWebAddress(address)) {
        Fault("refused to open '" + std::string(address) + "': not an http or https address");
        return;
    }
    trace_.Emit("url_open", {{"address", address}});
    std::string error;
    if (urlOpener_ && !urlOpener_->Open(std::string(address), error))
        Fault("could not open '" + std::string(address) + "': " + error);
}

// ---------------------------------------------------------------- the frame

// Systems are walked by index: one may add another while the frame runs.
void Engine::Step() {
    time_.frame++;
    time_.deltaTime = time_.fixedStep * time_.timeScale;
    time_.time += double(time_.deltaTime);

    scenes_.ProcessDue();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput(*this);
    StartPending();
    ForEachStepping(updating_, &Component::Update);
    routines_.ResumeDue(time_.time, time_.frame, time_.deltaTime > 0.0f);
    ForEachStepping(fixedUpdating_, &Component::FixedUpdate);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhysics(*this, time_.deltaTime);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLate(*this, time_.deltaTime);
    ForEachStepping(lateUpdating_, &Component::LateUpdate);
    ApplyRemovals();
    if (lastRemovalFrame_ != time_.frame) FreeRetired();
    if (lastJoinFrame_ != time_.frame) MakeNextReady();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndFrame(*this);
    input_.EndFrame();
}

void Engine::Render() {
    if (!renderingEnabled_) return;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnRender(*this);
}

void Engine::StartPending() {
    // Set-ups may create objects whose components join the list; those start too.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    std::erase_if(pendingStart_, [](Component* c) { return c->started_; });
}

void Engine::ForEachStepping(const std::vector<Component*>& list, void (Component::*hook)()) {
    // Components added during the pass wait for the next frame.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->started_ && c->enabled_ && c->object_->activeInHierarchy_) (c->*hook)();
    }
}

void Engine::ApplyRemovals() {
    // Removing may mark more objects (OnDestroy hooks); keep going until none are left.
    while (!pendingRemoval_.empty()) {
        removalBatch_.swap(pendingRemoval_);
        for (ObjectHandle handle : removalBatch_)
            if (GameObject* object = Resolve(handle)) Unhook(*object);
        removalBatch_.clear();
        FreeUnhooked();
    }
}

// ---------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name, SceneId scene, GameObject* parent) {
    GameObject& object = NewObject(std::move(name), scene, parent);
    objects_.push_back(&object);
    Chain(object);
    lastJoinFrame_ = time_.frame;
    trace_.Emit("object_created", {{"name", object.name_}, {"tag", object.tag_}});
    OnActivationChanged(object);
    return object;
}

GameObject& Engine::NewObject(std::string name, SceneId scene, GameObject* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
        // Every slot may come free at once: the free list has room for them all, so
        // removing and discarding objects never grows it.
        if (freeSlots_.capacity() < slots_.capacity()) freeSlots_.reserve(slots_.capacity());
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<GameObject>(*this, ObjectHandle{index, slot.generation}, scene, std::move(name));
    GameObject& object = *slot.object;
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    }
    // Not active until the creator says so: fields are filled in first.
    object.activeInHierarchy_ = false;
    return object;
}

GameObject* Engine::Resolve(ObjectHandle handle) const {
    if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.object.get() : nullptr;
}

void Engine::Remove(GameObject* object) {
    if (!object || object->removalPending_) return;
    object->removalPending_ = true;
    pendingRemoval_.push_back(object->Handle());
}

void Engine::Unhook(GameObject& object) {
    // Children first, so that no component sees a parent already gone.
    while (!object.children_.empty()) Unhook(*object.children_.back());
    if (object.activeInHierarchy_) {
        object.activeInHierarchy_ = false;
        for (auto& c : object.components_)
            if (c->participating_) {
                c->participating_ = false;
                c->OnDisable();
            }
    }
    for (auto& c : object.components_) {
        if (c->awoken_) c->OnDestroy();
        c->unhooked_ = true;
    }
    trace_.Emit("object_removed", {{"name", object.name_}, {"tag", object.tag_}});
    object.DetachFromParent();
    object.unhooked_ = true;
    slots_[object.handle_.index].generation++;  // its handles resolve to nothing from now on
    unhooked_.push_back(&object);
}

void Engine::FreeUnhooked() {
    if (unhooked_.empty()) return;
    routines_.DropOwnedByUnhooked();
    auto unhooked = [](Component* c) { return c->unhooked_; };
    for (auto* list : {&updating_, &fixedUpdating_, &lateUpdating_}) std::erase_if(*list, unhooked);
    std::erase_if(pendingStart_, unhooked);
    std::erase_if(objects_, [](GameObject* o) { return o->unhooked_; });
    // Slots are given back only now: a hook may have created objects meanwhile.
    if (lastRemovalFrame_ != time_.frame) FreeRetired();  // one frame's removals wait at most
    MakeRoom(retired_, retired_.size() + unhooked_.size());
    for (GameObject* object : unhooked_) {
        Unchain(*object);
        uint32_t index = object->handle_.index;
        retired_.push_back(std::move(slots_[index].object));
        freeSlots_.push_back(index);
    }
    unhooked_.clear();
    lastRemovalFrame_ = time_.frame;
}

void Engine::FreeRetired() { retired_.clear(); }

void Engine::DestroyScene(SceneId scene) {
    // By index: a hook may create objects (which stay).
    for (size_t i = 0, count = objects_.size(); i < count; ++i) {
        GameObject* o = objects_[i];
        if (o->scene_ == scene && !o->parent_ && !o->unhooked_) Unhook(*o);
    }
    FreeUnhooked();
}

void Engine::DestroyEverything() {
    routines_.DropAll();
    for (size_t i = 0, count = objects_.size(); i < count; ++i)
        if (!objects_[i]->parent_ && !objects_[i]->unhooked_) Unhook(*objects_[i]);
    FreeUnhooked();
    FreeRetired();
    pendingRemoval_.clear();
    pendingStart_.clear();
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    const TagChain* chain = ChainOf(tag);
    for (GameObject* o = chain ? chain->first : nullptr; o; o = o->nextTagged_)
        if (o->activeInHierarchy_) return o;
    return nullptr;
}

GameObject* Engine::FindByName(std::string_view name) const {
    for (GameObject* o : objects_)
        if (o->activeInHierarchy_ && o->name_ == name) return o;
    return nullptr;
}

void Engine::FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    const TagChain* chain = ChainOf(tag);
    for (GameObject* o = chain ? chain->first : nullptr; o; o = o->nextTagged_)
        if (o->activeInHierarchy_) out.push_back(o);
}

size_t Engine::CountTagged(std::string_view tag) const {
    const TagChain* chain = ChainOf(tag);
    size_t count = 0;
    for (GameObject* o = chain ? chain->first : nullptr; o; o = o->nextTagged_) ++count;
    return count;
}

// ---------------------------------------------------------------- tags

const Engine::TagChain* Engine::ChainOf(std::string_view tag) const {
    for (const TagChain& chain : tagChains_)
        if (chain.tag == tag) return &chain;
    return nullptr;
}

uint32_t Engine::ChainIndexFor(const std::string& tag) {
    if (const TagChain* chain = ChainOf(tag)) return uint32_t(chain - tagChains_.data());
    tagChains_.push_back({tag});
    return uint32_t(tagChains_.size() - 1);
}

void Engine::Chain(GameObject& object) { ChainAfter(object, tagChains_[object.tagChain_].last); }

void Engine::ChainAfter(GameObject& object, GameObject* before) {
    TagChain& chain = tagChains_[object.tagChain_];
    GameObject* after = before ? before->nextTagged_ : chain.first;
    object.chained_ = true;
    object.prevTagged_ = before;
    object.nextTagged_ = after;
    (before ? before->nextTagged_ : chain.first) = &object;
    (after ? after->prevTagged_ : chain.last) = &object;
}

void Engine::Unchain(GameObject& object) {
    TagChain& chain = tagChains_[object.tagChain_];
    (object.prevTagged_ ? object.prevTagged_->nextTagged_ : chain.first) = object.nextTagged_;
    (object.nextTagged_ ? object.nextTagged_->prevTagged_ : chain.last) = object.prevTagged_;
    object.chained_ = false;
    object.prevTagged_ = object.nextTagged_ = nullptr;
}

// The chain is found when the tag is given (as a template's instance is made ahead),
// not when the object is listed.
void Engine::Retag(GameObject& object, std::string tag) {
    const bool chained = object.chained_;
    if (chained) Unchain(object);
    object.tag_ = std::move(tag);
    object.tagChain_ = ChainIndexFor(object.tag_);
    if (!chained) return;
    // Into its new tag's chain after the last object of that tag listed before it.
    GameObject* before = nullptr;
    for (GameObject* o : objects_) {
        if (o == &object) break;
        if (o->tag_ == object.tag_) before = o;
    }
    ChainAfter(object, before);
}

// ---------------------------------------------------------------- activation

void Engine::Enlist(Component& component) {
    if (component.steps_ & Component::kUpdate) updating_.push_back(&component);
    if (component.steps_ & Component::kFixedUpdate) fixedUpdating_.push_back(&component);
    if (component.steps_ & Component::kLateUpdate) lateUpdating_.push_back(&component);
}

void Engine::OnComponentAttached(Component& component) {
    Enlist(component);
    pendingStart_.push_back(&component);
    if (component.object_->activeInHierarchy_) {
        component.awoken_ = true;
        component.Awake();
        if (component.enabled_) {
            component.participating_ = true;
            component.OnEnable();
        }
    }
}

void Engine::OnComponentEnabledChanged(Component& component) {
    if (!component.object_->activeInHierarchy_ || !component.awoken_) return;
    if (component.enabled_ && !component.participating_) {
        component.participating_ = true;
        component.OnEnable();
        if (!component.started_) pendingStart_.push_back(&component);
    } else if (!component.enabled_ && component.participating_) {
        component.participating_ = false;
        component.OnDisable();
    }
}

void Engine::OnActivationChanged(GameObject& object) {
    bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
    RefreshActive(object, parentActive);
}

void Engine::RefreshActive(GameObject& object, bool parentActive) {
    bool now = parentActive && object.activeSelf_;
    if (now == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = now;
    if (now) {
        Bring(object);
    } else {
        Retire(object);
    }
    for (GameObject* child : object.children_) RefreshActive(*child, now);
}

void Engine::Bring(GameObject& object) {
    for (auto& c : object.components_) {
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->participating_) {
            c->participating_ = true;
            c->OnEnable();
        }
        if (!c->started_) pendingStart_.push_back(c.get());
    }
}

void Engine::Retire(GameObject& object) {
    for (auto& c : object.components_) {
        routines_.DropOwnedBy(c.get());
        if (c->participating_) {
            c->participating_ = false;
            c->OnDisable();
        }
    }
}

// ---------------------------------------------------------------- content

void Engine::CreateTree(const ObjectProto& proto, SceneId scene, GameObject* parent, FileInstance& file,
                        Creation& made) {
    // Deferring activation until the whole load exists keeps Awake after every creation.
    std::vector<GameObject*>& created = made.objects;
    const size_t first = created.size();
    if (!proto.templateName.empty()) {
        std::vector<ContentError> errors;
        const Prototype* templ = content_.Template(proto.templateName, errors);
        if (!templ) {
            for (const ContentError& e : errors) made.faults.push_back(e.ToString());
            made.faults.push_back("template '" + proto.templateName + "' could not be instantiated");
            return;
        }
        // The template's references resolve inside the template.
        FileInstance inner;
        CreateTree(templ->roots.front(), scene, parent, inner, made);
        ApplyFields(inner, templ->file, made);
        if (created.size() == first) return;
        if (!proto.name.empty()) created[first]->name_ = proto.name;
    } else {
        created.push_back(&NewObject(proto.name, scene, parent));
    }
    GameObject* object = created[first];
    // A template instance keeps the template root's values except those it gives.
    auto given = [&](ObjectProto::Given bit) { return proto.templateName.empty() || (proto.given & bit); };
    if (given(ObjectProto::kTag)) Retag(*object, proto.tag);
    if (given(ObjectProto::kLayer)) object->layer_ = proto.layer;
    if (given(ObjectProto::kActive)) object->activeSelf_ = proto.active;
    if (given(ObjectProto::kPosition)) object->transform.localPosition = proto.position;
    if (given(ObjectProto::kRotation)) object->transform.localRotation = proto.rotation;
    if (given(ObjectProto::kScale)) object->transform.localScale = proto.scale;
    file.paths.emplace_back(proto.path, object->Handle());
    // Room for what the prototype adds, at once rather than by doubling.
    object->components_.reserve(object->components_.size() + proto.components.size());
    object->children_.reserve(object->children_.size() + proto.children.size());
    for (const ComponentProto& c : proto.components) {
        auto component = c.type->create();
        Component* raw = component.get();
        component->object_ = object;
        object->components_.push_back(std::move(component));
        made.components.push_back(raw);
        file.fields.push_back({raw, &c});
    }
    for (const ObjectProto& child : proto.children) CreateTree(child, scene, object, file, made);
}

void Engine::InstantiateScene(const Prototype& prototype, SceneId scene) {
    FileInstance file;
    std::vector<GameObject*> roots;
    Creation made;
    for (const ObjectProto& root : prototype.roots) {
        const size_t first = made.objects.size();
        CreateTree(root, scene, nullptr, file, made);
        if (made.objects.size() > first) roots.push_back(made.objects[first]);
    }
    ApplyFields(file, prototype.file, made);
    for (const std::string& fault : made.faults) Fault(fault);
    Join(made);
    MakeAllReady();  // while the scene loads, not in the frames after it
    for (GameObject* o : made.objects) trace_.Emit("object_created", {{"name", o->name_}, {"tag", o->tag_}});
    for (GameObject* root : roots) RefreshActive(*root, true);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneLoaded(*this, prototype);
}

void Engine::ApplyFields(const FileInstance& file, const std::string& fileName, Creation& made) {
    InstanceContext ctx(*this, file, made.templatesNamed);
    for (const FileInstance::PendingFields& f : file.fields)
        for (auto& [key, value] : f.proto->fields.items())
            if (auto error = f.proto->type->fields.at(key)(*f.component, value, ctx))
                made.faults.push_back(fileName + ": " + f.component->object_->Path() + ": " + key + ": " + *error);
}

void Engine::Join(const Creation& made) {
    objects_.insert(objects_.end(), made.objects.begin(), made.objects.end());
    for (GameObject* o : made.objects) Chain(*o);
    for (Component* c : made.components) Enlist(*c);
    for (const std::string& name : made.templatesNamed) KeepReady(name);
    lastJoinFrame_ = time_.frame;
}

void Engine::Discard(Creation& made) {
    for (GameObject* object : made.objects) {
        uint32_t index = object->handle_.index;  // read before the object goes
        Slot& slot = slots_[index];
        slot.generation++;
        slot.object.reset();
        freeSlots_.push_back(index);
    }
    made = {};
}

GameObject* Engine::Instantiate(const TemplateRef& templ, const glm::vec3& position, const glm::quat& rotation,
                                const std::string& name) {
    Creation fresh;
    Creation* made = &fresh;
    ReadyInstance* ready = FindReady(templ.name);
    if (ready && ready->waitingFields) {
        FinishReady(*ready);
        ready = FindReady(templ.name);
    }
    if (ready && !ready->creation.objects.empty()) {
        made = &ready->creation;  // names no templates and met no faults: those were dealt with when it was made
        GameObject& root = *made->objects.front();
        if (!name.empty()) root.name_ = name;
        root.transform.localPosition = position;
        root.transform.localRotation = rotation;
        for (GameObject* o : made->objects) o->scene_ = scenes_.ActiveScene();
    } else {
        ObjectProto instance;
        instance.name = name;  // empty: the template root's own name
        instance.templateName = templ.name;
        instance.position = position;
        instance.rotation = rotation;
        instance.given = ObjectProto::kPosition | ObjectProto::kRotation;
        FileInstance file;
        CreateTree(instance, scenes_.ActiveScene(), nullptr, file, fresh);
        for (const std::string& fault : fresh.faults) Fault(fault);
        if (fresh.objects.empty()) return nullptr;
    }
    Join(*made);
    for (GameObject* o : made->objects) trace_.Emit("object_created", {{"name", o->name_}, {"tag", o->tag_}});
    GameObject* root = made->objects.front();
    // Handed out: a ready instance is made again in a later frame, in the room of these lists.
    made->objects.clear();
    made->components.clear();
    RefreshActive(*root, true);
    return root;
}

// ---------------------------------------------------------------- ready instances

void Engine::KeepReady(const std::string& templateName) {
    if (!FindReady(templateName)) ready_.push_back({templateName, {}, nullptr, nullptr, false, {}});
}

Engine::ReadyInstance* Engine::FindReady(std::string_view templateName) {
    for (ReadyInstance& ready : ready_)
        if (ready.templateName == templateName) return &ready;
    return nullptr;
}

bool Engine::MakeNextReady() {
    // One begun is finished before another is begun.
    auto begun = std::find_if(ready_.begin(), ready_.end(), [](const ReadyInstance& r) { return r.waitingFields; });
    if (begun != ready_.end()) {
        FinishReady(*begun);
        return true;
    }
    auto waiting = std::find_if(ready_.begin(), ready_.end(),
                                [](const ReadyInstance& r) { return !r.refused && r.creation.objects.empty(); });
    if (waiting == ready_.end()) return false;
    BeginReady(*waiting);
    return true;
}

void Engine::MakeAllReady() {
    while (MakeNextReady()) {
    }
    for (size_t i = 0; i < ready_.size(); ++i)  // by index: a making may grow ready_
        if (!ready_[i].creation.objects.empty() && ready_[i].spare.objects.empty()) MakeSpare(i);
    // Room in the object list for each ready instance handed out while the ones it
    // replaces are still listed: joining them takes no new list.
    size_t room = objects_.size();
    for (const ReadyInstance& ready : ready_) room += ready.creation.objects.size();
    objects_.reserve(room);
}

// The one after the first hand-out is made while that one still plays, when no
// removed instance has given its memory back: the spare's memory serves it.
void Engine::MakeSpare(size_t index) {
    ReadyInstance spare;
    spare.templateName = ready_[index].templateName;
    BeginReady(spare);
    if (spare.waitingFields) FinishReady(spare);  // may grow ready_
    ready_[index].spare = std::move(spare.creation);
}

// As CreateTree makes a template's instance, its root's fields left for FinishReady.
void Engine::BeginReady(ReadyInstance& ready) {
    std::vector<ContentError> errors;
    const Prototype* templ = content_.Template(ready.templateName, errors);
    if (!templ) return Refuse(ready);
    if (!ready.file) ready.file = std::make_unique<FileInstance>();
    Discard(ready.spare);  // its blocks, freed last, are the first the making takes
    CreateTree(templ->roots.front(), scenes_.ActiveScene(), nullptr, *ready.file, ready.creation);
    if (ready.creation.objects.empty() || !ready.creation.faults.empty()) return Refuse(ready);
    ready.waitingFields = templ;
}

void Engine::FinishReady(ReadyInstance& ready) {
    ApplyFields(*ready.file, ready.waitingFields->file, ready.creation);
    ready.waitingFields = nullptr;
    if (!ready.creation.faults.empty()) return Refuse(ready);
    ready.file->paths.clear();
    ready.file->fields.clear();
    std::vector<std::string> named;
    std::swap(named, ready.creation.templatesNamed);
    for (const std::string& name : named) KeepReady(name);  // may grow ready_: `ready` not used after it
}

void Engine::Refuse(ReadyInstance& ready) {
    ready.refused = true;
    ready.waitingFields = nullptr;
    ready.file.reset();
    Discard(ready.creation);
}

}  // namespace engine
