/* mex.h: the stand-in host's gateway and matrix interface.
 *
 * Declares exactly what the modules rely on from the host: the opaque array
 * handle, the inspection, duplication, creation and allocation functions of
 * libmx, and the error function of libmex.  Sizes are unsigned and as wide as
 * a pointer.
 *
 * Binary names.  MATLAB's published C API, in release 2017b with 64-bit
 * array dimensions (what MATLAB's mex builds under its default API, and
 * with -R2017b or -largeArrayDims), gives 36 of its matrix functions other
 * names in the module file: mxGetIr is called as mxGetIr_730, and so on.
 * The defines below map the functions of that set that this header
 * declares, so that a module's source writes the plain name and its file
 * calls the name the host exports.  The other functions keep their plain
 * names.  The host's names are listed in libmx.def and libmex.def beside
 * this header; the stand-in libmx exports those and not the plain ones.
 */
#ifndef STANDIN_MEX_H
#define STANDIN_MEX_H

#include <stddef.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define mxGetIr mxGetIr_730
#define mxGetJc mxGetJc_730
#define mxCreateDoubleMatrix mxCreateDoubleMatrix_730

typedef struct mxArray_tag mxArray;
typedef size_t mwSize;
typedef size_t mwIndex;
typedef enum { mxREAL, mxCOMPLEX } mxComplexity;

bool mxIsDouble(const mxArray *pa);
bool mxIsComplex(const mxArray *pa);
bool mxIsSparse(const mxArray *pa);
size_t mxGetM(const mxArray *pa);
size_t mxGetN(const mxArray *pa);
size_t mxGetNumberOfElements(const mxArray *pa);
mxArray *mxDuplicateArray(const mxArray *pa);
double *mxGetPr(const mxArray *pa);
mwIndex *mxGetIr(const mxArray *pa);
mwIndex *mxGetJc(const mxArray *pa);
void *mxCalloc(size_t n, size_t size);
void *mxMalloc(size_t n);
void mxFree(void *ptr);
mxArray *mxCreateDoubleScalar(double value);
mxArray *mxCreateDoubleMatrix(size_t m, size_t n, mxComplexity complexity);

/* Raises msg as the error of the current call; never returns. */
void mexErrMsgTxt(const char *msg);

/* The one entry of every module. */
void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

#ifdef __cplusplus
}
#endif

#endif /* STANDIN_MEX_H */
