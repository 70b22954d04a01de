#pragma once

namespace mireva {

// The counts the two counter lines show: number 7 the cassettes, number 9 the
// hearts. The inventory, in a folder above, provides them on the game master object.
class ContadorObjetos {
public:
    virtual int CuentaCassettes() const = 0;
    virtual int CuentaCorazones() const = 0;

protected:
    ~ContadorObjetos() = default;
};

}  // namespace mireva
