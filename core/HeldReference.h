#pragma once
// An automation reference that a function's code acquired during one call and that its AppFunction
// holds until the call ends. The automation client implements it; core only releases and deletes.

class HeldReference {
public:
    virtual ~HeldReference() = default;
    // Gives the reference back to the automation client (which releases the interface at most once).
    virtual void release() = 0;
};
