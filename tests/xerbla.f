*     XERBLA for the test build of libmwlapack.dll.  LAPACK's own one
*     stops the whole process when a routine is called with an illegal
*     argument; this one reports the routine and the argument number on
*     standard error and returns, so that the routine returns with INFO
*     set to minus that number and the module's failure path is seen.
      SUBROUTINE XERBLA( SRNAME, INFO )
      CHARACTER*(*)      SRNAME
      INTEGER            INFO
      WRITE( 0, FMT = 9999 ) SRNAME( 1:LEN_TRIM( SRNAME ) ), INFO
      RETURN
 9999 FORMAT( ' ** On entry to ', A, ' parameter number ', I6,
     $      ' had an illegal value' )
      END
