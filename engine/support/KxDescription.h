// The description shared by nodes and actions: "<class = address | Tag = tag>", the class
// name readable (demangled) and the address as eight hexadecimal digits.
#pragma once

#include <string>

class KxObject;

std::string kxDescription(const KxObject* object, int tag);
// The object's class name, readable.
std::string kxClassName(const KxObject* object);
