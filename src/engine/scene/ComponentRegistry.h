#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/References.h"
#include "foundation/fields/Json.h"

namespace engine {

/// One authored field of a component type.
struct ComponentField {
    std::string key;
    /// Reads the JSON value into the component's member; false with the reason in error.
    std::function<bool(Component&, const foundation::fields::Json&, std::string& error)> read;
    std::function<foundation::fields::Json(const Component&)> write;
    /// Copies the member between two components of the type, remapping handles.
    std::function<void(const Component& from, Component& to)> copy;
};

/// A registered component type: its name in template files, a factory and its fields.
struct ComponentType {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::vector<ComponentField> fields;
    /// Runs after a template or a copy has set the fields (a type's `OnFieldsRead()`), so
    /// that values derived from them are brought up to date; empty when the type has none.
    std::function<void(Component&)> fieldsRead;
    const ComponentField* FindField(std::string_view key) const {
        for (const auto& f : fields) {
            if (f.key == key) return &f;
        }
        return nullptr;
    }
};

namespace detail {

// Receives a component's Describe(d): the same declaration that reads and writes
// records, here turned into per-member read, write and copy functions.
template <class T>
class ComponentFieldBuilder {
public:
    explicit ComponentFieldBuilder(std::vector<ComponentField>& out) : _out(out) {}

    template <class M, class B>
    foundation::fields::FieldOptions& Field(std::string_view key, M B::*member) {
        M T::*own = member;
        _out.push_back(ComponentField{
            std::string(key),
            [own](Component& c, const foundation::fields::Json& json, std::string& error) {
                M value{};
                auto result = foundation::fields::FromJson(json, value);
                if (!result) {
                    // The member is the root of this read; its path is given by the caller.
                    constexpr std::string_view ROOT = "(root): ";
                    const std::string& e = result.Error();
                    error = e.starts_with(ROOT) ? e.substr(ROOT.size()) : e;
                    return false;
                }
                static_cast<T&>(c).*own = std::move(value);
                return true;
            },
            [own](const Component& c) { return foundation::fields::ToJson(static_cast<const T&>(c).*own); },
            [own](const Component& from, Component& to) {
                CopyRemapped(static_cast<const T&>(from).*own, static_cast<T&>(to).*own);
            }});
        return _options.emplace_back();
    }

    template <class M, class B, class Converter>
    foundation::fields::FieldOptions& Field(std::string_view key, M B::*member, Converter converter) {
        M T::*own = member;
        _out.push_back(ComponentField{
            std::string(key),
            [own, converter](Component& c, const foundation::fields::Json& json, std::string& error) {
                M value{};
                if (!converter.Read(json, value, error)) return false;
                static_cast<T&>(c).*own = std::move(value);
                return true;
            },
            [own, converter](const Component& c) {
                return foundation::fields::Json(converter.Write(static_cast<const T&>(c).*own));
            },
            [own](const Component& from, Component& to) {
                CopyRemapped(static_cast<const T&>(from).*own, static_cast<T&>(to).*own);
            }});
        return _options.emplace_back();
    }

private:
    std::vector<ComponentField>& _out;
    std::deque<foundation::fields::FieldOptions> _options;  // chained calls are accepted and ignored
};

template <class T>
concept DescribedComponent = requires(ComponentFieldBuilder<T>& b) { T::Describe(b); };

} // namespace detail

/// Component types by name, for template and scene files. Process-wide; register at
/// start-up (static libraries drop self-registering objects, so registration is a call).
class ComponentRegistry {
public:
    /// T needs a default constructor; its authored fields come from an optional
    /// `static void Describe(auto& d) { d.Field("speed", &T::speed); }`.
    template <class T>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "Register takes a component type");
        ComponentType type;
        type.name = std::move(name);
        type.type = std::type_index(typeid(T));
        type.create = [] {
            std::unique_ptr<Component> made(new T());
            made->_updateHooks = Component::DeclaredUpdateHooks<T>();
            return made;
        };
        if constexpr (detail::DescribedComponent<T>) {
            detail::ComponentFieldBuilder<T> builder(type.fields);
            T::Describe(builder);
        }
        if constexpr (requires(T& t) { t.OnFieldsRead(); }) {
            type.fieldsRead = [](Component& c) { static_cast<T&>(c).OnFieldsRead(); };
        }
        Add(std::move(type));
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);

private:
    static void Add(ComponentType type);
};

} // namespace engine
