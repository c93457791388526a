#include "uTracedHouse.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

std::string ClassName(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}

TTracedHouse::TTracedHouse(TTraceLine tell) : Tell(std::move(tell)) {}

std::string ElementName(const THoleStopper& element)
{
    const THouse& house = *element.House;
    for (std::size_t i = 0; i < house.WindowList.size(); ++i)
        if (house.WindowList[i].get() == &element)
            return "TWindow[" + std::to_string(i) + "]";
    for (std::size_t i = 0; i < house.DoorList.size(); ++i)
        if (house.DoorList[i].get() == &element)
            return "TDoor[" + std::to_string(i) + "]";
    return ClassName(typeid(element));
}
