#pragma once
#include <string>

namespace mireva {

// The main menu's texts in English (`idioma` 0) and Spanish (any other value).
// Lines are separated by "\r\n".
namespace TextosMenu {

enum class Etiqueta { Jugar, Creditos, Salir, JugarPC, Continuar, Volver };
std::string Boton(Etiqueta etiqueta, int idioma);
const std::string& Advertencia(int idioma);  // six lines and a final line break
const std::string& Monologo(int idioma);     // the instructions, thirteen lines, no final line break
const std::string& Creditos(int idioma);     // ten lines and a final line break

}  // namespace TextosMenu

}  // namespace mireva
