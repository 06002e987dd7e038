#pragma once

#include <functional>

namespace Core {

namespace Singletons {
// Called by Singleton<T> when a resettable object is built and when it goes; not for other callers.
void noteBuilt(void* key, std::function<void()> reset);
void noteGone(void* key);

// Deletes every resettable object alive, the newest first; the next instance() of each builds a fresh
// one. The temporary test profile calls this so no case sees objects built over another profile.
void resetAll();
} // namespace Singletons

// The one process-wide object of T, built on first use, in one of two lifetimes:
//  - lasting(): never deleted, so nothing at exit depends on the order statics are destroyed in and
//    no QObject outlives the application object in a half-destroyed state;
//  - resettable(): kept until reset() (or Singletons::resetAll()) deletes it, for objects that read a
//    profile a test replaces. Left alone at exit, like a lasting one.
// T befriends Singleton<T> when its constructor is private.
template <typename T>
class Singleton
{
public:
    static T* lasting()
    {
        static T* const object = new T;
        return object;
    }

    static T* resettable()
    {
        if (!s_object) {
            s_object = new T;
            Singletons::noteBuilt(&s_object, &Singleton::reset);
        }
        return s_object;
    }

    static void reset()
    {
        T* const object = s_object;
        delete object;
        forget(object);
    }

    // For an object that can be deleted directly: its destructor calls this.
    static void forget(T* object)
    {
        if (!object || s_object != object)
            return;
        s_object = nullptr;
        Singletons::noteGone(&s_object);
    }

private:
    static inline T* s_object = nullptr;
};

} // namespace Core
